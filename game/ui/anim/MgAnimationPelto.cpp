#include "game/ui/anim/MgAnimationPelto.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/Log.h"

void MgAnimationPelto::OnCreate() {
    if (!Animator()) wag::Log::Error("MgAnimationPelto on \"" + Name() + "\": no StateMachine on its object");
}

wag::StateMachine* MgAnimationPelto::Animator() {
    if (!m_Animator) m_Animator = wag::Ref<wag::StateMachine>(GetComponent<wag::StateMachine>());
    return m_Animator.Get();
}

void MgAnimationPelto::Show() {
    // A show still waiting would otherwise undo a hide that came after it.
    StopAllRoutines();
    // A switched-off element has no time to wait in: it shows at once, as the other behaviours do.
    if (Showing())
        StartRoutine(CoShow(customDelay));
    else
        Set(true);
}

void MgAnimationPelto::Hide(bool /*immediately*/) {
    StopAllRoutines();
    Set(false);
}

void MgAnimationPelto::Set(bool shown) {
    if (wag::StateMachine* animator = Animator()) {
        animator->SetBool(showAnim_paramName, shown);
        animator->SetBool(hideAnim_paramName, !shown);
    }
}

wag::Routine MgAnimationPelto::CoShow(float delay) {
    if (delay > 0) co_await wag::WaitSeconds{delay};
    Set(true);
}
