/*
 * Puts a tool's model under a parent object, fades a glow in and scales the parent up, then calls
 * back.
 */
#include "game/home/rewards/ReceiveTool.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "game/app/Static.h"
#include "game/home/rewards/RewardFades.h"

namespace {
constexpr float POP_DELAY = 0.3f; // the glow comes up first
constexpr float POP_SCALE = 0.2f, POP_SECONDS = 0.6f;
} // namespace

void ReceiveTool::ReceiveAnimation(int toolId, std::function<void()> callback) {
    wag::SceneObject* parent = m_ToolParent.Get();
    // The model goes in before the scaling, so it grows with its parent; without a prefab the pop
    // and the callback still run.
    if (parent)
        if (auto prefab = Static::GetToolPrefab(toolId)) wag::Templates::Instantiate(*prefab, parent);
    RewardFades::FadeSprite(m_LightEffect, 1, RewardFades::GLOW_SECONDS, this);
    if (!parent) {
        if (callback) callback();
        return;
    }
    // The callback comes after 0.3 + 0.6 = 0.9 seconds.
    wag::Tweens::Scale(parent->GetTransform(), POP_SCALE, POP_SECONDS)
        .SetEase(wag::Ease::OutBack)
        .SetDelay(POP_DELAY)
        .OnComplete(this, [callback = std::move(callback)] {
            if (callback) callback();
        });
}
