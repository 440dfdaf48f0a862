#pragma once
// Ready-made tweens of UI values (see engine/tween/Tweens.h for the handle). Each is owned by the
// component it drives: a destroyed canvas group or slider, or its object, ends its tweens quietly,
// and Tweens::Kill(its object) ends them. A caller whose completion captures itself adds
// OnComplete(this, ...) as with any tween.
#include "engine/tween/Tweens.h"

namespace wag {

class CanvasGroup;
class RectTransform;
class Slider;

namespace Tweens {

// Fades a whole panel.
TweenHandle Alpha(CanvasGroup& group, float end, float duration);
// Through SetValue: clamped to the slider's range, listeners hear every step.
TweenHandle Value(Slider& slider, float end, float duration);
// Slides an element's anchored position (its place inside the parent, in design units).
TweenHandle AnchorPos(RectTransform& rect, glm::vec2 end, float duration);
// Jitters the anchored position around where it was and settles back there; seeded by
// wag::Random. Snapping rounds the offsets to whole design units.
TweenHandle ShakeAnchorPos(RectTransform& rect, float duration, glm::vec2 strength, int vibrato = 10,
                           float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

} // namespace Tweens
} // namespace wag
