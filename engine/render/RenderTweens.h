#pragma once
// Ready-made tweens of camera and light values (see engine/tween/Tweens.h for the handle). Each is
// owned by the component it drives: a destroyed camera or light, or its object, ends its tweens
// quietly, and Tweens::Kill(its object) ends them. A caller whose completion captures itself adds
// OnComplete(this, ...) as with any tween.
#include "engine/tween/Tweens.h"

namespace wag {

class Camera;
class Light;

namespace Tweens {

// Vertical field of view, degrees.
TweenHandle FieldOfView(Camera& camera, float end, float duration);
TweenHandle Intensity(Light& light, float end, float duration);
// All four channels move together.
TweenHandle Color(Light& light, wag::Color end, float duration);

} // namespace Tweens
} // namespace wag
