/*
 * Keeps its state machine switched off until a bone is set, then plays a clip chosen by a running
 * count.
 */
#include "game/tools/xray/BreakBoneParent.h"

#include "engine/anim/StateMachine.h"

void BreakBoneParent::OnFirstRun() {
    m_anim = GetComponent<wag::StateMachine>();
    if (wag::StateMachine* anim = m_anim.Get()) anim->SetEnabled(false);
}

void BreakBoneParent::playAnim() {
    if (wag::StateMachine* anim = m_anim.Get()) {
        anim->SetEnabled(true);
        if (m_value == 0)
            anim->Play(FIRST_STATE);
        else if (m_value == 1)
            anim->Play(SECOND_STATE);
    }
    // Counts even without a machine; from the third call on, no clip is chosen.
    ++m_value;
}
