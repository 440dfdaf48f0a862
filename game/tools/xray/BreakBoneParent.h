#pragma once
// The parent of one or more broken bones: a short animation each time one of them is set, the
// first and the second in turn.
#include "engine/core/Component.h"

namespace wag {
class StateMachine;
}

class BreakBoneParent : public wag::Component {
public:
    wag::Ref<wag::StateMachine> m_anim;
    int m_value = 0; // bones set so far

    static constexpr const char* FIRST_STATE = "BoneParent1";
    static constexpr const char* SECOND_STATE = "BoneParent2";

    void playAnim();

protected:
    void OnFirstRun() override;
};
