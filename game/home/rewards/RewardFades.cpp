/*
 * Fades a sprite's alpha through a getter and a setter that the tween calls while it runs.
 */
#include "game/home/rewards/RewardFades.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void RewardFades::FadeSprite(const wag::Ref<wag::SpriteRenderer>& sprite, float alpha, float seconds,
                             wag::Component* owner) {
    if (!sprite) return;
    // Copied so the lambdas own their Ref; each checks it, as the sprite may vanish mid-fade.
    wag::Ref<wag::SpriteRenderer> target = sprite;
    wag::Tweens::Alpha([target] { return target ? target->GetColor() : wag::Color::White(); },
                       [target](wag::Color c) {
                           if (target) target->SetColor(c);
                       },
                       alpha, seconds, owner);
}
