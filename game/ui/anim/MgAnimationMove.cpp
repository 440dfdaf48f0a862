/*
 * Show and Hide follow one path: stop the object's position tweens, then either glide to the
 * target with a tracked tween or write it at once through Place. Without a RectTransform no
 * position is written.
 */
#include "game/ui/anim/MgAnimationMove.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

wag::RectTransform* MgAnimationMove::Rect() {
    return GetComponent<wag::RectTransform>();
}

void MgAnimationMove::Place(glm::vec2 position) {
    if (wag::RectTransform* rect = Rect()) rect->m_AnchoredPosition = position;
}

void MgAnimationMove::Show() {
    StopChannel(Object(), UiChannel::POSITION);
    wag::RectTransform* rect = Rect();
    if (rect && Showing())
        Track(UiChannel::POSITION, wag::Tweens::AnchorPos(*rect, m_End, animDuration).SetEase(showEase));
    else
        Place(m_End);
}

void MgAnimationMove::Hide(bool immediately) {
    StopChannel(Object(), UiChannel::POSITION);
    wag::RectTransform* rect = Rect();
    if (rect && !immediately)
        Track(UiChannel::POSITION, wag::Tweens::AnchorPos(*rect, m_Start, animDuration).SetEase(hideEase));
    else
        Place(m_Start);
}

// The tween is tracked like the others, so a later Show or Hide still ends it.
void MgAnimationMove::Move() {
    if (wag::RectTransform* rect = Rect())
        Track(UiChannel::POSITION, wag::Tweens::AnchorPos(*rect, m_End, animDuration).SetEase(moveEase));
}
