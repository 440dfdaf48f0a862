/*
 * Two coroutines started on the first run switch the object on in stages, one bringing back the
 * collider and the other the state machine. Both look the component up again after their wait and
 * do nothing if it is gone.
 */
#include "game/tools/worm/WormController.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/worm/TweezerController.h"

std::optional<wag::Material> WormController::GetMaterial() const {
    auto* renderer = Object().GetComponentInChildren<wag::MeshRenderer>(true);
    if (!renderer) return std::nullopt;
    return renderer->FirstMaterial();
}

void WormController::OnFirstRun() {
    Collider = GetComponent<wag::Collider>();
    if (wag::Collider* c = Collider.Get()) c->SetEnabled(false);
    if (auto* anim = GetComponent<wag::StateMachine>()) {
        wormAnim = anim;
        anim->SetEnabled(false);
        // Started only when there is a state machine to wake; the collider routine below runs
        // either way.
        StartRoutine(CoIdle());
    }
    StartRoutine(CoStart());
}

wag::Routine WormController::CoStart() {
    co_await wag::WaitSeconds{COLLIDER_DELAY};
    if (wag::Collider* c = Collider.Get()) c->SetEnabled(true);
}

wag::Routine WormController::CoIdle() {
    co_await wag::WaitSeconds{delayAnim};
    wag::StateMachine* anim = wormAnim.Get();
    if (!anim) co_return;
    anim->SetEnabled(true);
    if (Name() == STILL_WORM) anim->SetBool("Idle", false);
}

void WormController::OnTriggerExit(wag::Component& other) {
    // A real worm leaving the hole's trigger is ignored here; only a solid is passed on to the
    // tweezers.
    if (!notWorm || !other.Object().CompareTag(HOLE_TAG)) return;
    if (auto* tweezers = GetEngine().FindObjectOfType<TweezerController>()) tweezers->PullSolid(Object());
}
