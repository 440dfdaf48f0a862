/*
 * Turns a cover towards its own marker every frame and, on the first touch of a free claw, snaps
 * it there and hands over to CasingControler::AddDoneCase. The controller is looked up among the
 * parents at the first run, and without one a touch places nothing.
 */
#include "game/tools/skin/CasingScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/tween/Tweens.h"
#include "game/tools/ToolKit.h"
#include "game/tools/skin/CasingControler.h"
#include "game/ui/HapticManager.h"

void CasingScript::OnFirstRun() {
    wag::SceneObject* marker = GetEngine().CreateObject("Cover Target");
    marker->GetTransform().SetPosition(m_TargetPosition);
    m_target = marker;
    m_casingControler = Object().GetComponentInParent<CasingControler>();
}

void CasingScript::OnFrame() {
    if (Name() == STILL_NAME) return;
    if (const wag::SceneObject* target = m_target.Get())
        GetTransform().LookAt(target->GetTransform().Position(), UP);
}

void CasingScript::OnTriggerEnter(wag::Component& other) {
    wag::SceneObject& claw = other.Object();
    CasingControler* controller = m_casingControler.Get();
    // The tag keeps a claw from taking two covers, while m_placed keeps a cover from taking two
    // claws.
    if (!claw.CompareTag(CLAW_TAG) || !controller || m_placed) return;
    m_placed = true;
    wag::Tweens::Move(GetTransform(), claw.GetTransform().Position(), SNAP_TIME).SetEase(wag::Ease::InQuad);
    claw.SetTag(COVERED_TAG);
    ToolKit::PlaySfx("sfx_casing");
    HapticManager::Vibrate();
    // AddDoneCase has not raised doneCase yet, hence the + 1: the first cover reports 1.
    wag::Events::Emit("claw_covered",
                      {{"cover", Name()}, {"claw", claw.Name()}, {"placed", controller->doneCase + 1}});
    StartRoutine(controller->AddDoneCase());
}

void CasingScript::OnDestroy() {
    // The marker is this cover's own; it goes with it.
    if (wag::SceneObject* target = m_target.Get()) GetEngine().Destroy(target);
}
