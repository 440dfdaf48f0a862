#pragma once
// Grows the element in from nothing with a little overshoot and shrinks it away again.
#include "game/ui/anim/MgAnimation.h"

class MgAnimationScale : public MgAnimation {
public:
    void Show() override;
    void Hide(bool immediately) override;
};
