#pragma once
// Hands showing and hiding to the animation state machine on the same object, through two bool
// parameters: Show sets them after customDelay seconds, Hide at once.
#include "game/ui/anim/MgAnimation.h"

#include <string>

namespace wag {
class StateMachine;
}

class MgAnimationPelto : public MgAnimation {
public:
    float customDelay = 0;
    std::string showAnim_paramName = "show";
    std::string hideAnim_paramName = "hide";
    wag::Ref<wag::StateMachine> m_Animator; // the one on this object, taken when created

    void Show() override;
    void Hide(bool immediately) override;

protected:
    void OnCreate() override;

private:
    wag::StateMachine* Animator();
    void Set(bool shown);
    wag::Routine CoShow(float delay);
};
