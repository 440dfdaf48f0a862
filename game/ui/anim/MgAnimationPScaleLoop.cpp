/*
 * Two pulses share the scale channel: a timed one that OnFrame fires while isAnimate is set, and
 * LoopAnim, which restarts itself and ignores that flag.
 */
#include "game/ui/anim/MgAnimationPScaleLoop.h"

#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"

void MgAnimationPScaleLoop::Show() {
    m_Rect = wag::Ref<wag::RectTransform>(GetComponent<wag::RectTransform>());
    GetTransform().SetLocalScale(glm::vec3(1));
    isAnimate = true;
}

void MgAnimationPScaleLoop::Hide(bool /*immediately*/) {
    // The scale stays where the pulse left it: the element's own hide decides where it ends.
    isAnimate = false;
}

void MgAnimationPScaleLoop::OnFrame() {
    if (!isAnimate) return;
    timerAnimate += float(wag::Time::Delta());
    if (timerAnimate < PULSE_INTERVAL) return;
    // Time past the interval is dropped: with 0.4 s frames the timer passes 0.8, fires at 1.2 and
    // starts again from 0.
    timerAnimate = 0;
    if (wag::RectTransform* rect = m_Rect.Get())
        Track(UiChannel::SCALE, wag::Tweens::PunchScale(rect->GetTransform(), glm::vec3(0.25f), 1.0f, 0, 0)
                                    .SetEase(wag::Ease::Linear));
}

// Stopping the scale channel breaks the chain, as a killed tween runs no completion.
void MgAnimationPScaleLoop::LoopAnim() {
    Track(UiChannel::SCALE,
          wag::Tweens::PunchScale(GetTransform(), glm::vec3(0.2f), 1.0f, 10, 1).OnComplete(this, [this] {
              LoopAnim();
          }));
}
