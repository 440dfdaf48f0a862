/*
 * Keeps a tick's collider off at first and its idle animation still, with one routine to end each
 * wait. A delayAnim of 0 or less leaves the animation as it was.
 */
#include "game/tools/tick/VeChoController.h"

#include "engine/anim/StateMachine.h"
#include "engine/physics/Colliders.h"

void VeChoController::OnFirstRun() {
    sphereCollider = GetComponent<wag::SphereCollider>();
    if (wag::SphereCollider* c = sphereCollider.Get()) c->SetEnabled(false);
    StartRoutine(CoStart());
    // Ticks of one level start their idle at different moments, so they never twitch in step.
    if (wag::StateMachine* anim = vechoAnim.Get(); anim && delayAnim > 0) {
        anim->SetEnabled(false);
        StartRoutine(CoIdle());
    }
}

wag::Routine VeChoController::CoStart() {
    co_await wag::WaitSeconds{COLLIDER_DELAY};
    // The flag is read after the wait, so clearing it during that second still keeps the collider
    // off.
    if (wag::SphereCollider* c = sphereCollider.Get(); c && autoEnableSphereCollider) c->SetEnabled(true);
}

wag::Routine VeChoController::CoIdle() {
    co_await wag::WaitSeconds{delayAnim};
    if (wag::StateMachine* anim = vechoAnim.Get()) anim->SetEnabled(true);
}
