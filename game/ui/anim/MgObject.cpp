/*
 * Show and Hide gather the object's behaviours once, pass the call to each in turn and then open
 * or close the button graphic to touches. Shake and PunchScale share canAnimate as a lock: the
 * tween's completion frees it, and so does StopTweens when a behaviour clears the channel the
 * effect runs on.
 */
#include "game/ui/anim/MgObject.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/anim/MgAnimation.h"
#include "game/ui/anim/MgAnimationMove.h"

void MgObject::OnCreate() {
    Hide(true);
}

void MgObject::OnDisable() {
    Hide(true);
}

void MgObject::Collect() {
    // Looked up on the first Show or Hide and kept, so behaviours added to the object afterwards
    // are not driven.
    if (m_Collected) return;
    m_Collected = true;
    if (m_Anims.empty())
        for (MgAnimation* anim : Object().GetComponents<MgAnimation>())
            m_Anims.emplace_back(anim);
    if (!m_ButtonTargetGraphic && GetComponent<wag::Button>())
        m_ButtonTargetGraphic = wag::Ref<wag::UiGraphic>(GetComponent<wag::UiGraphic>());
}

void MgObject::Show() {
    Collect();
    // Copied: a behaviour may switch objects on or off, and with them this list's owner.
    const std::vector<wag::Ref<MgAnimation>> anims = m_Anims;
    for (const wag::Ref<MgAnimation>& anim : anims)
        if (MgAnimation* a = anim.Get()) a->Show();
    if (wag::UiGraphic* graphic = m_ButtonTargetGraphic.Get()) graphic->m_RaycastTarget = true;
}

void MgObject::Hide(bool immediately) {
    Collect();
    const std::vector<wag::Ref<MgAnimation>> anims = m_Anims;
    for (const wag::Ref<MgAnimation>& anim : anims)
        if (MgAnimation* a = anim.Get()) a->Hide(immediately);
    if (wag::UiGraphic* graphic = m_ButtonTargetGraphic.Get()) graphic->m_RaycastTarget = false;
}

void MgObject::Move() {
    if (auto* move = GetComponent<MgAnimationMove>()) move->Move();
}

void MgObject::Shake() {
    auto* rect = GetComponent<wag::RectTransform>();
    // The rect is tested before the lock is taken; otherwise an object without one would stay
    // locked with no tween to release it.
    if (!canAnimate || !rect) return;
    canAnimate = false;
    m_Effect = wag::Tweens::ShakeAnchorPos(*rect, EFFECT_DURATION, glm::vec2(10), 10, 40, false, true)
                   .SetEase(wag::Ease::OutBack)
                   .OnComplete(this, [this] { canAnimate = true; });
    Track(UiChannel::POSITION, m_Effect);
}

void MgObject::PunchScale() {
    if (!canAnimate) return;
    canAnimate = false;
    m_Effect = wag::Tweens::PunchScale(GetTransform(), glm::vec3(0.2f), EFFECT_DURATION, 10, 1)
                   .OnComplete(this, [this] { canAnimate = true; });
    Track(UiChannel::SCALE, m_Effect);
}

// With a shake running, stopping ALPHA leaves the lock alone because the handle is still active;
// stopping POSITION kills the shake and frees it.
void MgObject::StopTweens(UiChannel channel) {
    UiChannelTweens::StopTweens(channel);
    // A stopped effect never completes, so it would hold the next one back for good.
    if (!canAnimate && !m_Effect.IsActive()) canAnimate = true;
}
