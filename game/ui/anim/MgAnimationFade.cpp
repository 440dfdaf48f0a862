/*
 * Fades a canvas group to full or zero opacity, over animDuration or at once. Both directions
 * first stop the alpha tween still running on the object, or it would keep writing against the new
 * value.
 */
#include "game/ui/anim/MgAnimationFade.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

wag::CanvasGroup& MgAnimationFade::Group() {
    auto* group = GetComponent<wag::CanvasGroup>();
    return group ? *group : *Object().AddComponent<wag::CanvasGroup>();
}

void MgAnimationFade::Show() {
    StopChannel(Object(), UiChannel::ALPHA);
    if (Showing())
        Track(UiChannel::ALPHA, wag::Tweens::Alpha(Group(), 1, animDuration));
    else
        Group().SetAlpha(1);
}

void MgAnimationFade::Hide(bool immediately) {
    StopChannel(Object(), UiChannel::ALPHA);
    if (immediately)
        Group().SetAlpha(0);
    else
        Track(UiChannel::ALPHA, wag::Tweens::Alpha(Group(), 0, animDuration));
}
