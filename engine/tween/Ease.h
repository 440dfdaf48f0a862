#pragma once
// Named easing curves for tweens: the Robert Penner set. Every curve maps 0 -> 0 and 1 -> 1 exactly,
// so a finished tween always lands on its end value; Back and Elastic overshoot in between.
//   Back: overshoot 1.70158 (in-out scales it by 1.525).
//   Elastic: amplitude 1, period 0.3 for in and out, 0.45 for in-out, phase = period / 4.
//   Expo: the ends are pinned (the raw formula stops 2^-10 short).
#include <optional>
#include <string_view>

namespace wag {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EASE_COUNT = int(Ease::InOutBounce) + 1;

// What a tween uses when it names no ease.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The eased progress for t in 0..1 (t outside is clamped).
float Evaluate(Ease ease, float t);

// start + (end - start) * Evaluate(ease, t).
inline float EaseValue(Ease ease, float start, float end, float t) {
    return start + (end - start) * Evaluate(ease, t);
}

// Names are lower camel case: "linear", "inSine", "outQuad", "inOutBack", "outBounce". Matching
// ignores case and an optional "ease" prefix, so "easeOutQuad" and "OUTQUAD" also work.
std::optional<Ease> EaseFromName(std::string_view name);
// The canonical name ("outQuad"); EaseFromName(EaseName(e)) == e.
std::string_view EaseName(Ease ease);

} // namespace wag
