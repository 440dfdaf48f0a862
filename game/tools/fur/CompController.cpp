/*
 * Runs the comb task by turning the pointer's movement into a down-stroke flag and passing it to
 * the tufts the comb touches. OnFrame() sets the flag, and the trigger callbacks use it to resume
 * or pause a tuft's clip. The tuft watches its own clip and calls back through Done(), which
 * shortens the list taken at the first run. The empty list is what DoneAll() reports as finished.
 */
#include "game/tools/fur/CompController.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/app/Const.h"
#include "game/tools/fur/GrassFur.h"

#include <algorithm>

namespace {

// The tag sits on the object that was hit, while the GrassFur is searched for from there upwards,
// so a collider may lie below its tuft. Null means the contact is no tuft.
GrassFur* TuftOf(wag::Component& other) {
    wag::SceneObject& o = other.Object();
    return o.CompareTag(GrassFur::TAG) ? o.GetComponentInParent<GrassFur>() : nullptr;
}

} // namespace

void CompController::UseTool(glm::vec3 pos, float time) {
    TaskController::UseTool(pos, time);
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    TweenLevelLights();
}

void CompController::OnFirstRun() {
    for (GrassFur* fur : GetEngine().FindObjectsOfType<GrassFur>())
        m_GrassFurList.emplace_back(fur);
    ToolKit::SetTutorial(Const::TUT_16);
    if (m_GrassFurList.empty()) {
        // Nothing would ever finish the task; say so and let the level go on.
        wag::Log::Error("CompController on \"" + Object().Name() + "\": the level has no GrassFur tuft");
        NotifyIfDone();
    }
}

void CompController::OnFrame() {
    const glm::vec2 now = wag::Input::PointerPosition();
    switch (ToolKit::CurrentTouch()) {
    case ToolKit::Touch::Press:
        break;
    // With y going from 400 to 403 the difference is 3 and the stroke counts; at 400 again, or
    // 398, it does not.
    case ToolKit::Touch::Held:
        // Screen y grows down the screen.
        m_DraggingDown = now.y - m_MousePosition.y > DOWN_PIXELS;
        break;
    case ToolKit::Touch::Release:
        m_DraggingDown = false;
        break;
    case ToolKit::Touch::None:
        break;
    }
    // Stored in every touch state, the press included, so the first held frame is measured from
    // the press point and not from where an earlier stroke ended.
    m_MousePosition = glm::vec3(now, 0);
}

void CompController::OnTriggerStay(wag::Component& other) {
    GrassFur* fur = TuftOf(other);
    if (!fur) return;
    if (m_DraggingDown) {
        fur->Resume();
        VibrateCo();
    } else {
        fur->Pause();
    }
}

void CompController::OnTriggerExit(wag::Component& other) {
    if (GrassFur* fur = TuftOf(other)) fur->Pause();
}

void CompController::Done(GrassFur& fur) {
    // Tufts are matched by address, so equal names do no harm. The entry must be erased before the
    // event and NotifyIfDone(): "left" is then 0 for the last tuft and DoneAll() sees the empty
    // list.
    const auto it = std::find_if(m_GrassFurList.begin(), m_GrassFurList.end(),
                                 [&](const wag::Ref<GrassFur>& r) { return r.Get() == &fur; });
    if (it == m_GrassFurList.end()) return;
    m_GrassFurList.erase(it);
    wag::Events::Emit("tuft_combed", {{"tuft", fur.Object().Name()}, {"left", m_GrassFurList.size()}});
    NotifyIfDone();
}
