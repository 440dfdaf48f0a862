#pragma once
// Builders that turn a getter and a setter into a TweenDesc. The start value is read when the tween
// starts (after its delay), and the setter receives every frame's value. Tweens.h wraps these for
// transforms and any getter/setter pair, engine/render/RenderTweens.h for cameras and lights,
// engine/ui/UiTweens.h for canvas groups and sliders; fill in delay, clock, target and alive as needed.
// onStart and apply carry the start value: wrap them rather than replace them.
#include "engine/tween/Jump.h"
#include "engine/tween/Path.h"
#include "engine/tween/Punch.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TweenDesc.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace wag {

template <class T> using Getter = std::function<T()>;
template <class T> using ValueSetter = std::function<void(const T&)>;

// Any value with + - and scaling by float: float, glm::vec2/3/4 (colours as vec4).
template <class T> TweenDesc ValueTween(Getter<T> get, ValueSetter<T> set, T end, float duration) {
    auto start = std::make_shared<T>();
    TweenDesc desc;
    desc.duration = duration;
    desc.onStart = [start, get = std::move(get)] { *start = get(); };
    desc.apply = [start, set = std::move(set), end](float e) { set(*start + (end - *start) * e); };
    return desc;
}

// Shakes around the value it had at the start and returns to it. Directions are drawn from
// `random` at the start.
TweenDesc ShakeTween(Getter<glm::vec3> get, ValueSetter<glm::vec3> set, float duration,
                     const ShakeSettings& settings, Random01 random);

// Punches away from the start value and settles back on it.
TweenDesc PunchTween(Getter<glm::vec3> get, ValueSetter<glm::vec3> set, float duration,
                     const PunchSettings& settings);

// Hops from the start value to `end`.
TweenDesc JumpTween(Getter<glm::vec3> get, ValueSetter<glm::vec3> set, glm::vec3 end, float power, int jumps,
                    float duration);

// Travels from the start value through `points` at constant speed.
TweenDesc PathTween(Getter<glm::vec3> get, ValueSetter<glm::vec3> set, std::vector<glm::vec3> points,
                    PathKind kind, float duration);

} // namespace wag
