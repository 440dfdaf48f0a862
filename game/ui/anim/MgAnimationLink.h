#pragma once
// Chains another element after this one: its Show follows `delay` seconds later, and so does its
// Hide unless delayHide is clear. A switched-off element, or an immediate hide, forwards at once.
// Each link keeps at most one pending call; a new Show or Hide replaces it.
#include "game/ui/anim/MgAnimation.h"

class MgObject;

// The shared timing; Linked is what gets shown or hidden.
template <class Linked> class MgAnimationLinkTo : public MgAnimation {
public:
    wag::Ref<Linked> m_Link;
    float delay = 0;
    bool delayHide = true;

    void Show() override;
    void Hide(bool immediately) override;

private:
    wag::Routine CoShow(float wait);
    wag::Routine CoHide(float wait);
};

// Chains one behaviour of another element.
class MgAnimationLink : public MgAnimationLinkTo<MgAnimation> {};
// Chains another element as a whole.
class MgAnimationLinkObject : public MgAnimationLinkTo<MgObject> {};
