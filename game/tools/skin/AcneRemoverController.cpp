/*
 * Locks the extractor onto the first pimple it touches and hands control to that AcneScript.
 * DoneAll is constantly true, so the task waits on nothing but the NotifyIfDone call, which the
 * pimple makes once its core is out.
 */
#include "game/tools/skin/AcneRemoverController.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/DragMover.h"
#include "engine/tween/Tweens.h"
#include "game/app/Const.h"
#include "game/tools/ToolKit.h"
#include "game/tools/skin/AcneScript.h"
#include "game/ui/HapticManager.h"

void AcneRemoverController::OnToolCreate() {
    ToolKit::SetTutorial(Const::TUT_18);
}

void AcneRemoverController::OnFirstRun() {
    lean = Object().GetComponentInChildren<wag::DragMover>(true);
    if (!GetEngine().FindObjectOfType<AcneScript>())
        wag::Log::Error("Acne extractor: the level has no pimple (AcneScript) to squeeze");
}

void AcneRemoverController::OnTriggerEnter(wag::Component& other) {
    wag::SceneObject& hole = other.Object();
    if (!hole.CompareTag(HOLE_TAG)) return;
    // The hole's collider may sit below or above the AcneScript, so both directions are searched.
    AcneScript* pimple = hole.GetComponentInParent<AcneScript>();
    if (!pimple) pimple = hole.GetComponentInChildren<AcneScript>();
    if (!pimple || locked) return;
    locked = pimple;
    HapticManager::Vibrate();
    ToolKit::PlaySfx("sfx_casing");
    if (wag::DragMover* drag = lean.Get()) drag->SetEnabled(false);
    // Until this is set the pimple ignores presses and releases.
    pimple->canActive = true;
    // Glides to the same point the pimple puts the extractor at on each release.
    if (wag::SceneObject* rest = pimple->releasePoint.Get())
        wag::Tweens::Move(GetTransform(), rest->GetTransform().Position(), LOCK_TIME).SetOwner(this);
    ToolKit::SetTutorial(Const::TUT_18_2);
    wag::Events::Emit("pimple_locked", {{"pimple", pimple->Object().Name()}});
}
