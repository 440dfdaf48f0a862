/*
 * Leads the player through the covers one at a time, with `index` as the current child and
 * `doneCase` as the number placed. UseTool sets the hint and moves the camera, and OnFirstRun
 * counts the covers and makes the first draggable. After that each placed cover starts
 * AddDoneCase, which locks it, brings in the next and reports progress.
 */
#include "game/tools/skin/CasingControler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/DragMover.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/level/GameController.h"
#include "game/tools/ToolKit.h"
#include "game/ui/Localizes.h"

std::string CasingControler::Hint() const {
    std::string text = Localizes::GetString(Const::TUT_5);
    // Only the first "{0}" is replaced, and its 3 characters make way for the localized name; a
    // text without it is returned unchanged.
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, Localizes::GetString(coverName));
    return text;
}

void CasingControler::UseTool(glm::vec3, float) {
    // No slide in: the covers come one by one, and the view moves to the paw.
    if (GameController* gc = gameController.Get()) gc->SetTutorial(Hint());
    ToolKit::CloseView view{m_CameraPosition, m_CameraRotation, m_CameraFov};
    if (wag::Camera* camera = wag::Camera::Main()) {
        wag::Transform& t = camera->GetTransform();
        wag::Tweens::Move(t, view.position, VIEW_TIME).SetOwner(this);
        wag::Tweens::Rotate(t, view.rotation, VIEW_TIME).SetOwner(this);
        wag::Tweens::FieldOfView(*camera, view.fieldOfView, VIEW_TIME).SetOwner(this);
    }
    TweenLevelLights();
}

void CasingControler::OnFirstRun() {
    countCase = int(GetTransform().Children().size());
    // Without covers the task could never be done; say so rather than leave the level hanging.
    if (countCase == 0) wag::Log::Error("Claw covers: the tool \"" + Name() + "\" holds no cover");
    SetLeanInChild(index, true);
}

wag::SceneObject* CasingControler::Cover(int i) const {
    const auto children = GetTransform().Children();
    // The sign is checked before the cast, since -1 as a size_t would be a huge index. Out of
    // range gives null.
    return i >= 0 && size_t(i) < children.size() ? &children[size_t(i)]->Object() : nullptr;
}

void CasingControler::SetLeanInChild(int, bool state) {
    if (wag::SceneObject* cover = Cover(index))
        if (auto* drag = cover->GetComponent<wag::DragMover>()) drag->SetEnabled(state);
}

wag::Routine CasingControler::AddDoneCase() {
    ++doneCase;
    // This must come before ++index, because SetLeanInChild works on the member `index` and would
    // otherwise lock the next cover.
    SetLeanInChild(index, false);
    if (index < countCase - 1) {
        ++index;
        co_await wag::WaitSeconds{NEXT_WAIT};
        if (wag::SceneObject* next = Cover(index)) {
            wag::Transform& t = next->GetTransform();
            const glm::vec3 home = t.Position();
            // The resting place is read first, then the cover is moved away while not yet shown.
            // With the default offset, a home of (2, 1, 0) gives a start of (1, 0, -1).
            t.SetPosition(home + m_SlideFrom);
            next->SetActive(true);
            wag::Tweens::Move(t, home, SLIDE_TIME).SetOwner(this);
        }
        co_await wag::WaitSeconds{SLIDE_TIME};
        // Draggable only after the slide's time has passed, so the finger and the tween do not
        // both move it.
        SetLeanInChild(index, true);
        co_await wag::WaitSeconds{DONE_WAIT};
    } else {
        co_await wag::WaitSeconds{DONE_WAIT};
    }
    NotifyIfDone();
}
