#pragma once
// Ready-made tweens of UI values (see engine/tween/Tweens.h for the handle). Each is owned by the
// component it drives: a destroyed canvas group or slider, or its object, ends its tweens quietly,
// and Tweens::Kill(its object) ends them. A caller whose completion captures itself adds
// OnComplete(this, ...) as with any tween.
#include "engine/tween/Tweens.h"

namespace wag {

class CanvasGroup;
class Slider;

namespace Tweens {

// Fades a whole panel.
TweenHandle Alpha(CanvasGroup& group, float end, float duration);
// Through SetValue: clamped to the slider's range, listeners hear every step.
TweenHandle Value(Slider& slider, float end, float duration);

} // namespace Tweens
} // namespace wag
