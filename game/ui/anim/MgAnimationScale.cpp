/*
 * Both directions clear the scale channel first, so a half-finished tween or punch cannot fight
 * the new one, then tween or jump to scale 1 or 0.
 */
#include "game/ui/anim/MgAnimationScale.h"

void MgAnimationScale::Show() {
    StopChannel(Object(), UiChannel::SCALE);
    wag::Transform& t = GetTransform();
    if (Showing())
        Track(UiChannel::SCALE, wag::Tweens::Scale(t, glm::vec3(1), ANIM_DUR).SetEase(wag::Ease::OutBack));
    else
        t.SetLocalScale(glm::vec3(1));
}

void MgAnimationScale::Hide(bool immediately) {
    StopChannel(Object(), UiChannel::SCALE);
    wag::Transform& t = GetTransform();
    if (immediately)
        t.SetLocalScale(glm::vec3(0));
    else
        Track(UiChannel::SCALE, wag::Tweens::Scale(t, glm::vec3(0), ANIM_DUR).SetEase(wag::Ease::InBack));
}
