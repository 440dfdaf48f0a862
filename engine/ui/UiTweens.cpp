#include "engine/ui/UiTweens.h"

#include "engine/tween/ReducedMotion.h"

#include "engine/core/Random.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace wag::Tweens {

// The raw pointers are safe: the component is the tween's owner, so no callback runs once it is gone.

TweenHandle Alpha(CanvasGroup& group, float end, float duration) {
    CanvasGroup* g = &group;
    return Float([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration, g);
}

TweenHandle Value(Slider& slider, float end, float duration) {
    Slider* s = &slider;
    return Float([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, end, duration, s);
}

TweenHandle AnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
    RectTransform* r = &rect;
    return Start(ValueTween<glm::vec2>([r] { return r->m_AnchoredPosition; },
                                       [r](const glm::vec2& p) { r->m_AnchoredPosition = p; }, end, duration),
                 nullptr, r);
}

TweenHandle ShakeAnchorPos(RectTransform& rect, float duration, glm::vec2 strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut) {
    RectTransform* r = &rect;
    ShakeSettings s;
    s.strength = glm::vec3(strength, 0);
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    s.snapping = snapping;
    TweenDesc desc = ShakeTween([r] { return glm::vec3(r->m_AnchoredPosition, 0); },
                                [r](const glm::vec3& p) { r->m_AnchoredPosition = glm::vec2(p); }, duration,
                                s, [] { return Random::Value(); });
    // The shake has its own motion: it reads the raw progress unless the caller picks an ease.
    desc.ease = Ease::Linear;
    desc.onStart = [start = std::move(desc.onStart), r] {
        AnnounceMotion(MotionKind::Shake, r->Object().Name(), "anchored_position");
        if (start) start();
    };
    return Start(std::move(desc), nullptr, r);
}

} // namespace wag::Tweens
