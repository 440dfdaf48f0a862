#pragma once
// The fade the reward presentations share: a sprite's alpha, tied to the presentation that asked.
#include "engine/core/Entity.h"

namespace wag {
class Component;
class SpriteRenderer;
} // namespace wag

namespace RewardFades {
constexpr float GLOW_SECONDS = 0.6f;

// Nothing happens for a missing sprite.
void FadeSprite(const wag::Ref<wag::SpriteRenderer>& sprite, float alpha, float seconds,
                wag::Component* owner);
} // namespace RewardFades
