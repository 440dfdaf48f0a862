/*
 * Turns tween progress into eased progress and maps curves to and from their names. Evaluate()
 * pins both ends and hands only values strictly between 0 and 1 to Raw(), whose formulas rely on
 * that range. Names and curves are tied by position in NAMES, so the table and the enum must
 * change together.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace wag {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float BACK = 1.70158f;
// Larger because the in-out form halves its result; the dip is still about 0.1.
constexpr float BACK_IN_OUT = BACK * 1.525f;
// Length of one sine swing in units of t; the in-out period is measured in doubled t.
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_PERIOD_IN_OUT = 0.45f;

// Four arcs of one parabola, each shifted to its own low point and raised so that neighbours meet
// at 1. At t = 0.5 the second arc gives 0.0156 + 0.75, about 0.766.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Elastic halves: "in" grows towards t = 1, "out" decays from t = 0 around the end value.
float ElasticIn(float t, float period) {
    // The quarter-period shift puts the sine at -1 when u is 0, so the curve reaches 1 at t = 1.
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - period / 4.0f) * 2.0f * PI / period);
}

float ElasticOut(float t, float period) {
    return std::exp2(-10.0f * t) * std::sin((t - period / 4.0f) * 2.0f * PI / period) + 1.0f;
}

// Many cases reuse t as scratch after shifting or doubling it. In-out cases run a half-size "in"
// curve, then a half-size "out" curve, meeting at 0.5.
float Raw(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
        return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
        return -0.5f * (std::cos(PI * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        if (t < 0.5f) return 2.0f * t * t;
        t = 2.0f * t - 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1.0f;
        return t * t * t + 1.0f;
    case Ease::InOutCubic:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * t * t * t;
        // Moves the second half to -1..0, where the cube ends flat at 0: t = 0.75 becomes -0.5 and
        // yields 0.9375.
        t -= 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1.0f;
        // An even power loses the sign of the shifted t, so it is subtracted from 1, unlike the
        // cubic and quintic cases.
        return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * t * t * t * t;
        t -= 2.0f;
        return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * t * t * t * t * t;
        t -= 2.0f;
        return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
        // Starts near 0.001, not 0; Evaluate() supplies the exact 0.
        return std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * std::exp2(10.0f * (t - 1.0f));
        return 0.5f * (2.0f - std::exp2(-10.0f * (t - 1.0f)));
    case Ease::InCirc:
        return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
        t -= 1.0f;
        return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
        t *= 2.0f;
        if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
        t -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InBack:
        return t * t * ((BACK + 1.0f) * t - BACK);
    case Ease::OutBack:
        t -= 1.0f;
        return t * t * ((BACK + 1.0f) * t + BACK) + 1.0f;
    case Ease::InOutBack:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * (t * t * ((BACK_IN_OUT + 1.0f) * t - BACK_IN_OUT));
        t -= 2.0f;
        return 0.5f * (t * t * ((BACK_IN_OUT + 1.0f) * t + BACK_IN_OUT) + 2.0f);
    case Ease::InElastic:
        return ElasticIn(t, ELASTIC_PERIOD);
    case Ease::OutElastic:
        return ElasticOut(t, ELASTIC_PERIOD);
    case Ease::InOutElastic:
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * ElasticIn(t, ELASTIC_PERIOD_IN_OUT);
        return 0.5f * ElasticOut(t - 1.0f, ELASTIC_PERIOD_IN_OUT) + 0.5f;
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Values outside the listed cases behave as linear, matching the fallback in EaseName().
    return t;
}

// Indexed by the enum's integer value, so the order here must be the enum's order.
constexpr std::array<std::string_view, EASE_COUNT> NAMES = {
    "linear",    "inSine",     "outSine",     "inOutSine", "inQuad",    "outQuad",    "inOutQuad",
    "inCubic",   "outCubic",   "inOutCubic",  "inQuart",   "outQuart",  "inOutQuart", "inQuint",
    "outQuint",  "inOutQuint", "inExpo",      "outExpo",   "inOutExpo", "inCirc",     "outCirc",
    "inOutCirc", "inBack",     "outBack",     "inOutBack", "inElastic", "outElastic", "inOutElastic",
    "inBounce",  "outBounce",  "inOutBounce",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

// The negated comparison also sends NaN to 0. Between the ends, back and elastic curves can leave
// 0..1.
float Evaluate(Ease ease, float t) {
    // Pinned ends: a finished tween must sit exactly on its end value whatever the curve's rounding.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Raw(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // Accepts "easeOutQuad" as well as "outQuad". A bare "ease" is not stripped and matches
    // nothing.
    if (name.size() > 4 && SameIgnoringCase(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (int i = 0; i < EASE_COUNT; ++i) {
        if (SameIgnoringCase(name, NAMES[size_t(i)])) return Ease(i);
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const int i = int(ease);
    return i >= 0 && i < EASE_COUNT ? NAMES[size_t(i)] : std::string_view("linear");
}

} // namespace wag
