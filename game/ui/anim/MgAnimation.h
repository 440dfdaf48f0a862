#pragma once
// One way a UI element comes and goes. An MgObject on the same object drives all of them at once;
// scenes may also call a behaviour's own operations. A behaviour tests whether its object is active
// in the hierarchy: an element that is switched off cannot play a tween anyone would see, so Show
// jumps to the end there.
#include "engine/core/Component.h"
#include "game/ui/anim/UiChannel.h"

class MgAnimation : public wag::Component, public UiChannelTweens {
public:
    static constexpr float ANIM_DUR = 0.5f;

    virtual void Show() {}
    virtual void Hide(bool immediately) { (void)immediately; }

    // The scene operations "Hide" and "HideImmediately".
    void HideAnimated() { Hide(false); }
    void HideImmediately() { Hide(true); }

protected:
    bool Showing() const;
};

// Placeholders the scenes may carry: they do nothing when shown or hidden.
class MgAnimationSpine : public MgAnimation {};
class MgAnimationWiggle : public MgAnimation {};
