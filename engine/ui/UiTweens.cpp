#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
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

} // namespace wag::Tweens
