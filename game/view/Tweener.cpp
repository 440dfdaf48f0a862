/*
 * Runs a progress from 0 to 1 over m_AnimationDuration and holds the easing curves. Play stamps
 * the start time, each frame UpdateProgress hands the elapsed share to ApplyProgress, and the last
 * frame ends in Stop(true), which calls OnEndAnimation. The progress handed over is linear: a
 * caller that wants a curve gets one from GetEasingFunction and applies it itself. The curves and
 * their names sit in two tables indexed by the number of the EaseType value.
 */
#include "game/view/Tweener.h"

#include "engine/core/Clock.h"
#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lumo::View {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr double END_SLACK = 1e-6; // seconds

// Penner's equations: change = end - start, result = start + change * f(value). Ends are not
// clamped, so in-out expo stops 2^-11 short of its ends, as the curve was always written.
float InQuad(float s, float e, float v) {
    return (e - s) * v * v + s;
}
float OutQuad(float s, float e, float v) {
    return -(e - s) * v * (v - 2) + s;
}
float InOutQuad(float s, float e, float v) {
    float c = e - s;
    v *= 2;
    if (v < 1) return c / 2 * v * v + s;
    v--;
    return -c / 2 * (v * (v - 2) - 1) + s;
}
float InCubic(float s, float e, float v) {
    return (e - s) * v * v * v + s;
}
// Shifting v to the range -1 to 0 turns the ease-in power into an ease-out: v = 0.5 becomes -0.5,
// its cube -0.125, and the result 0.875 of the change.
float OutCubic(float s, float e, float v) {
    v--;
    return (e - s) * (v * v * v + 1) + s;
}
float InOutCubic(float s, float e, float v) {
    float c = e - s;
    v *= 2;
    if (v < 1) return c / 2 * v * v * v + s;
    v -= 2;
    return c / 2 * (v * v * v + 2) + s;
}
float InQuart(float s, float e, float v) {
    return (e - s) * v * v * v * v + s;
}
// An even power loses the sign of the shifted v, so this one is 1 - v^4 where the cubic and
// quintic curves add 1 to the power. At v = 0.5 it gives 0.9375.
float OutQuart(float s, float e, float v) {
    v--;
    return -(e - s) * (v * v * v * v - 1) + s;
}
float InOutQuart(float s, float e, float v) {
    float c = e - s;
    v *= 2;
    if (v < 1) return c / 2 * v * v * v * v + s;
    v -= 2;
    return -c / 2 * (v * v * v * v - 2) + s;
}
float InQuint(float s, float e, float v) {
    return (e - s) * v * v * v * v * v + s;
}
float OutQuint(float s, float e, float v) {
    v--;
    return (e - s) * (v * v * v * v * v + 1) + s;
}
float InOutQuint(float s, float e, float v) {
    float c = e - s;
    v *= 2;
    if (v < 1) return c / 2 * v * v * v * v * v + s;
    v -= 2;
    return c / 2 * (v * v * v * v * v + 2) + s;
}
float InSine(float s, float e, float v) {
    return -(e - s) * std::cos(v * (PI / 2)) + (e - s) + s;
}
float OutSine(float s, float e, float v) {
    return (e - s) * std::sin(v * (PI / 2)) + s;
}
float InOutSine(float s, float e, float v) {
    return -(e - s) / 2 * (std::cos(PI * v) - 1) + s;
}
float InExpo(float s, float e, float v) {
    return (e - s) * std::pow(2.0f, 10 * (v - 1)) + s;
}
// Exact at the start but 2^-10 of the change short at v = 1: from 0 to 1 it ends near 0.999.
// InExpo is the reverse, starting that much above its start and ending exactly.
float OutExpo(float s, float e, float v) {
    return (e - s) * (-std::pow(2.0f, -10 * v) + 1) + s;
}
float InOutExpo(float s, float e, float v) {
    float c = e - s;
    v *= 2;
    if (v < 1) return c / 2 * std::pow(2.0f, 10 * (v - 1)) + s;
    v--;
    return c / 2 * (-std::pow(2.0f, -10 * v) + 2) + s;
}
// The circle curves need v within 0 to 1; beyond 1 the root is taken of a negative number and the
// result is NaN.
float InCirc(float s, float e, float v) {
    return -(e - s) * (std::sqrt(1 - v * v) - 1) + s;
}
float OutCirc(float s, float e, float v) {
    v--;
    return (e - s) * std::sqrt(1 - v * v) + s;
}
float InOutCirc(float s, float e, float v) {
    float c = e - s;
    v *= 2;
    if (v < 1) return -c / 2 * (std::sqrt(1 - v * v) - 1) + s;
    v -= 2;
    return c / 2 * (std::sqrt(1 - v * v) + 1) + s;
}
float Linear(float s, float e, float v) {
    return s + (e - s) * v;
}
float Spring(float s, float e, float v) {
    // The clamp also keeps the base of the power below from going negative. The curve overshoots
    // on its way, reaching about 1.05 of the change at v = 0.5, and ends exactly at 1.
    v = std::clamp(v, 0.0f, 1.0f);
    v = (std::sin(v * PI * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
    return s + (e - s) * v;
}
// Four parabolas of the same steepness, 7.5625 being 2.75 squared. The first lands on the end at v
// = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 of the change, each dip a quarter as
// deep as the one before.
float OutBounce(float s, float e, float v) {
    float c = e - s;
    if (v < 1 / 2.75f) return c * (7.5625f * v * v) + s;
    if (v < 2 / 2.75f) {
        v -= 1.5f / 2.75f;
        return c * (7.5625f * v * v + 0.75f) + s;
    }
    if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        return c * (7.5625f * v * v + 0.9375f) + s;
    }
    v -= 2.625f / 2.75f;
    return c * (7.5625f * v * v + 0.984375f) + s;
}
float InBounce(float s, float e, float v) {
    float c = e - s;
    // OutBounce run backwards and upside down. It is called with start 0 so that s is added once
    // only.
    return c - OutBounce(0, c, 1 - v) + s;
}
float InOutBounce(float s, float e, float v) {
    float c = e - s;
    if (v < 0.5f) return InBounce(0, c, v * 2) * 0.5f + s;
    return OutBounce(0, c, v * 2 - 1) * 0.5f + c * 0.5f + s;
}
// Sets how far the back curves overshoot: InBack dips to about -0.1 of the change near v = 0.42,
// so callers must accept values outside start and end.
constexpr float BACK = 1.70158f;
float InBack(float s, float e, float v) {
    return (e - s) * v * v * ((BACK + 1) * v - BACK) + s;
}
float OutBack(float s, float e, float v) {
    v--;
    return (e - s) * (v * v * ((BACK + 1) * v + BACK) + 1) + s;
}
float InOutBack(float s, float e, float v) {
    // Each half covers only half the change, so the factor is raised to keep the overshoot at
    // about 0.1 of the whole.
    float c = e - s, k = BACK * 1.525f;
    v *= 2;
    if (v < 1) return c / 2 * (v * v * ((k + 1) * v - k)) + s;
    v -= 2;
    return c / 2 * (v * v * ((k + 1) * v + k) + 2) + s;
}
// The shift is a quarter of the period, which puts the sine at -1 when its argument v is 0; that
// is what makes OutElastic start from s.
constexpr float ELASTIC_P = 0.3f, ELASTIC_S = ELASTIC_P / 4;
float InElastic(float s, float e, float v) {
    float c = e - s;
    if (v == 0) return s;
    if (v == 1) return e;
    v -= 1;
    return -(c * std::pow(2.0f, 10 * v) * std::sin((v - ELASTIC_S) * (2 * PI) / ELASTIC_P)) + s;
}
float OutElastic(float s, float e, float v) {
    float c = e - s;
    if (v == 0) return s;
    // At v = 1 the formula would still be about 0.0005 of the change off the end, so the ends are
    // returned directly.
    if (v == 1) return e;
    return c * std::pow(2.0f, -10 * v) * std::sin((v - ELASTIC_S) * (2 * PI) / ELASTIC_P) + c + s;
}
float InOutElastic(float s, float e, float v) {
    float c = e - s;
    if (v == 0) return s;
    if (v == 1) return e;
    float t = v * 2 - 1;
    if (t < 0)
        return -0.5f * (c * std::pow(2.0f, 10 * t) * std::sin((t - ELASTIC_S) * (2 * PI) / ELASTIC_P)) + s;
    return c * std::pow(2.0f, -10 * t) * std::sin((t - ELASTIC_S) * (2 * PI) / ELASTIC_P) * 0.5f + c + s;
}

// The order must follow EaseType, with linear at index 21 for example. A missing entry would still
// compile and leave a null pointer at the end of the table.
constexpr Tweener::EasingFunction FUNCTIONS[Tweener::EASE_TYPE_COUNT] = {
    InQuad,     OutQuad,     InOutQuad, InCubic,    OutCubic,  InOutCubic, InQuart,    OutQuart,
    InOutQuart, InQuint,     OutQuint,  InOutQuint, InSine,    OutSine,    InOutSine,  InExpo,
    OutExpo,    InOutExpo,   InCirc,    OutCirc,    InOutCirc, Linear,     Spring,     InBounce,
    OutBounce,  InOutBounce, InBack,    OutBack,    InOutBack, InElastic,  OutElastic, InOutElastic,
};
constexpr const char* NAMES[Tweener::EASE_TYPE_COUNT] = {
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic",
};
} // namespace

Tweener::EasingFunction Tweener::GetEasingFunction(EaseType easeType) {
    int i = int(easeType);
    return i >= 0 && i < EASE_TYPE_COUNT ? FUNCTIONS[i] : Linear;
}

void Tweener::RegisterEaseNames() {
    std::map<std::string, int, std::less<>> names;
    for (int i = 0; i < EASE_TYPE_COUNT; ++i)
        names[NAMES[i]] = i;
    wag::EnumNames::Register(typeid(EaseType), std::move(names));
}

void Tweener::Play() {
    // Calling this during a run starts again from 0, with no OnEndAnimation for the run cut short.
    m_IsPlaying = true;
    m_StartTime = wag::Time::RealTime();
}

void Tweener::Stop(bool callback) {
    // Cleared before the callback, so OnEndAnimation may call Play again and the new run goes on.
    m_IsPlaying = false;
    if (callback) OnEndAnimation();
}

void Tweener::UpdateProgress() {
    if (!m_IsPlaying) return;
    const double elapsed = wag::Time::RealTime() - m_StartTime;
    // The frame sum can land a hair under the length; that frame is the end, and the end is exactly
    // 1, or a fade stops a shade short of its colour. A zero-length run ends at once.
    const bool done = elapsed >= double(m_AnimationDuration) - END_SLACK;
    // 0.1 s into a 0.4 s run gives 0.25. The division is not reached with a zero duration, since
    // done is then true. The final 1 is applied before Stop reports the end.
    ApplyProgress(done ? 1.0f : float(elapsed / double(m_AnimationDuration)));
    if (done) Stop(true);
}

} // namespace Lumo::View
