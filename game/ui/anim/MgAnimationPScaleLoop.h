#pragma once
// A heartbeat for an element that wants a tap: once shown it pulses its scale once a second until
// hidden. LoopAnim is a springier endless punch that scenes may start from their own events.
#include "game/ui/anim/MgAnimation.h"

namespace wag {
class RectTransform;
}

class MgAnimationPScaleLoop : public MgAnimation {
public:
    static constexpr float PULSE_INTERVAL = 1.0f;

    float timerAnimate = 0;
    bool isAnimate = false;
    wag::Ref<wag::RectTransform> m_Rect; // taken on Show

    void Show() override;
    void Hide(bool immediately) override;
    void LoopAnim();

protected:
    void OnFrame() override;
};
