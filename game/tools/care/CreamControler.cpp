/*
 * Takes the cream from squeeze to soak. UseTool has the base class bring the tool in, prepares the
 * level through Setup and starts CreamSequence, which plays the tube's clip, flies the hand in and
 * then lets the player drag it. OnFrame copies the covered share into doneCream, and once that
 * passes the countCream chosen in Setup, Finish fades the pads and reports the task.
 */
#include "game/tools/care/CreamControler.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/DragMover.h"
#include "engine/paint/PaintableMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/level/LimitScript.h"
#include "game/level/PercentageScript.h"
#include "game/tools/ToolKit.h"
#include "game/ui/HapticManager.h"

// The name matters only when there is exactly one paintable: a lone BIG_PAD needs 0.24, another
// lone one 0.125, while none or several give 0.133.
float CreamControler::Threshold(const std::vector<std::string_view>& paintableNames) {
    if (paintableNames.size() != 1) return MANY_PADS_SHARE;
    return paintableNames.front() == BIG_PAD ? BIG_PAD_SHARE : ONE_PAD_SHARE;
}

void CreamControler::OnToolCreate() {
    const std::string where = "CreamControler on \"" + Object().Name() + "\": ";
    if (!m_cream) wag::Log::Error(where + "field \"m_cream\" is not set");
    if (!m_hand) wag::Log::Error(where + "field \"m_hand\" is not set");
    m_share = Object().GetComponentInChildren<PercentageScript>(true);
    if (!m_share) wag::Log::Error(where + "no PercentageScript to read the cream's cover from");
}

void CreamControler::UseTool(glm::vec3 pos, float time) {
    ToolKit::SetTutorial(Const::TUT_11);
    // Read before the base class starts moving the root; afterwards Position() could give a point
    // on the way in.
    m_home = GetTransform().Position();
    m_homeKnown = true;
    TaskController::UseTool(pos, time);
    if (m_CameraFov > 0) ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    Setup();
    StartRoutine(CreamSequence(pos, time));
}

void CreamControler::OnFirstRun() {
    Setup();
}

// Reached from both UseTool and OnFirstRun; the flag makes the later call do nothing, so
// paintableGO gets no duplicates and the tube is not placed twice.
void CreamControler::Setup() {
    if (m_setUp) return;
    m_setUp = true;
    wag::Engine& engine = GetEngine();
    if (const wag::SceneObject* hand = m_hand.Get()) {
        lean = hand->GetComponentInChildren<wag::DragMover>(true);
        limitScript = hand->GetComponentInChildren<LimitScript>(true);
        anim = hand->GetComponentInChildren<wag::ClipPlayer>(true);
    }
    std::vector<std::string_view> names;
    for (wag::PaintableMesh* p : engine.FindObjectsOfType<wag::PaintableMesh>()) {
        paintableGO.emplace_back(p);
        names.push_back(p->Object().Name());
    }
    if (paintableGO.empty())
        wag::Log::Error("CreamControler on \"" + Object().Name() +
                        "\": the level has nothing to rub cream on "
                        "(no PaintableMesh)");
    countCream = Threshold(names);
    const wag::SceneObject* spot = engine.FindByName(CREAM_POS);
    if (!spot && !paintableGO.empty()) spot = &paintableGO.front()->Object();
    if (wag::SceneObject* tube = m_cream.Get(); tube && spot) {
        // The root is still sliding in: aim for where the tube will be once it is home.
        const glm::vec3 still = m_homeKnown ? m_home - GetTransform().Position() : glm::vec3(0);
        // On one axis: with home at 2 and the root now at -3, still is 5. A spot at 1 puts the
        // tube at -4, and the remaining slide of 5 carries it to 1.
        tube->GetTransform().SetPosition(spot->GetTransform().Position() - still);
    }
}

wag::Routine CreamControler::CreamSequence(glm::vec3 pos, float time) {
    if (wag::SceneObject* tube = m_cream.Get()) {
        tube->SetActive(true);
        if (auto* squeeze = tube->GetComponent<wag::ClipPlayer>()) squeeze->Play();
    }
    wag::Events::Emit("cream_squeezed", {});
    co_await wag::WaitSeconds{SQUEEZE_TIME};
    ToolKit::PlaySfx("sfx_gel");
    co_await wag::WaitSeconds{SQUEEZE_REST};
    wag::SceneObject* hand = m_hand.Get();
    if (!hand) co_return;
    hand->SetActive(true);
    if (LimitScript* limit = limitScript.Get()) limit->SetEnabled(false);
    wag::Transform& t = hand->GetTransform();
    // The hand's own place is saved as the goal before it jumps to pos. Its limit stays off for
    // the flight, and dragging is enabled only after it lands.
    const glm::vec3 rest = t.Position();
    t.SetPosition(pos);
    wag::Tweens::Move(t, rest, time).SetOwner(this);
    co_await wag::WaitSeconds{time};
    if (LimitScript* limit = limitScript.Get()) limit->SetEnabled(true);
    if (wag::DragMover* drag = lean.Get()) drag->SetEnabled(true);
    wag::Events::Emit("cream_hand_ready", {});
}

void CreamControler::OnFrame() {
    if (const PercentageScript* share = m_share.Get()) doneCream = share->GetRatio();
    // This stays true frame after frame once the share is passed, so Finish is started repeatedly;
    // its isDone check ends the later runs at once. A share equal to countCream is not yet enough.
    if (doneCream > countCream) StartRoutine(Finish());
    switch (ToolKit::CurrentTouch()) {
    case ToolKit::Touch::Press:
        if (wag::ClipPlayer* rub = anim.Get()) rub->Stop();
        VibrateCo();
        break;
    case ToolKit::Touch::Release:
        if (wag::ClipPlayer* rub = anim.Get()) rub->Play();
        break;
    default:
        break;
    }
}

wag::Routine CreamControler::Finish() {
    if (isDone) co_return;
    HapticManager::Vibrate();
    isDone = true;
    wag::Events::Emit("cream_soaked", {{"share", doneCream}});
    for (const auto& paintable : paintableGO) {
        wag::PaintableMesh* p = paintable.Get();
        if (!p || !p->Object().CompareTag(PAD_TAG)) continue;
        auto* look = p->GetComponent<wag::MeshRenderer>();
        if (!look) continue;
        // The fade outlives this loop pass, so the lambdas hold a Ref by value and test it at each
        // use in case the pad has gone.
        wag::Ref<wag::MeshRenderer> pad(look);
        wag::Tweens::Alpha([pad] { return pad ? pad->GetColor() : wag::Color::Clear(); },
                           [pad](wag::Color c) {
                               if (pad) pad->SetColor(c);
                           },
                           0, SOAK_TIME, this);
    }
    co_await wag::WaitSeconds{SOAK_TIME};
    NotifyIfDone();
}
