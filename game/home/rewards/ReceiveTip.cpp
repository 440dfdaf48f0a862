/*
 * Starts a dimming shield, a glow and a scaling note together and reports back once the note has
 * grown.
 */
#include "game/home/rewards/ReceiveTip.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/home/rewards/RewardFades.h"

namespace {
constexpr float SHIELD_ALPHA = 0.5f, SHIELD_SECONDS = 0.3f;
constexpr float POP_SCALE = 0.2f, POP_SECONDS = 0.6f;
} // namespace

void ReceiveTip::ReceiveAnimation(std::function<void()> callback) {
    RewardFades::FadeSprite(m_Shield, SHIELD_ALPHA, SHIELD_SECONDS, this);
    RewardFades::FadeSprite(m_LightEffect, 1, RewardFades::GLOW_SECONDS, this);
    wag::SceneObject* tip = m_TipParent.Get();
    // With no note there is no tween to wait for, so the callback runs at once and the caller is
    // not left hanging.
    if (!tip) {
        if (callback) callback();
        return;
    }
    wag::Tweens::Scale(tip->GetTransform(), POP_SCALE, POP_SECONDS)
        .SetEase(wag::Ease::OutBack)
        .OnComplete(this, [callback = std::move(callback)] {
            if (callback) callback();
        });
}
