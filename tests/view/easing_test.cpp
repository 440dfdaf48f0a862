/*
 * Checks the easing curves of Tweener and then the run of a whole tween. The first test compares
 * curve values at 0, 0.5 and 1 with constants; the second takes a table of reference formulas in
 * double, whose rows must stand in the numeric order of the enum, and compares them between the
 * ends on a rising and a falling range. The last two tests put a recording subclass on an object
 * in a headless engine, start it with Play and step frames, then judge the list of progress values
 * and the count of end calls.
 */
#include "game/view/Tweener.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using Lumo::View::Tweener;
using E = Tweener::EaseType;

TEST(Easing, EndsMidValuesAndSpecifics) {
    struct Case {
        E ease;
        float at0, atHalf, at1;
    };
    // The in-out expo curve misses its ends by this much: at 0 it gives 2^-10 / 2 = 2^-11, about
    // 0.000488, and at 1 it gives 1 - 2^-11. With a tolerance of 1e-6 the table has to expect the
    // gap.
    const float shortBy = std::pow(2.0f, -11);
    const Case cases[] = {
        {E::easeInQuad, 0, 0.25f, 1},
        {E::easeOutQuad, 0, 0.75f, 1},
        {E::easeInOutQuad, 0, 0.5f, 1},
        {E::easeInCubic, 0, 0.125f, 1},
        {E::easeOutCubic, 0, 0.875f, 1},
        {E::easeInQuart, 0, 0.0625f, 1},
        {E::easeInQuint, 0, 0.03125f, 1},
        {E::easeInSine, 0, 1 - std::cos(0.25f * 3.14159265f), 1},
        {E::easeInOutSine, 0, 0.5f, 1},
        {E::easeInExpo, std::pow(2.0f, -10.0f), std::pow(2.0f, -5.0f), 1},
        {E::easeInOutExpo, shortBy, 0.5f, 1 - shortBy},
        {E::easeInCirc, 0, 1 - std::sqrt(0.75f), 1},
        {E::linear, 0, 0.5f, 1},
        {E::easeOutBounce, 0, 0.765625f, 1},
        {E::easeInOutBounce, 0, 0.5f, 1},
        {E::easeInBack, 0, 0.5f * 0.5f * (2.70158f * 0.5f - 1.70158f), 1},
        {E::easeInElastic, 0, -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 2 * 3.14159265f / 0.3f),
         1},
        {E::easeOutElastic, 0, std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f) + 1,
         1},
        {E::easeInOutElastic, 0, 0.5f, 1},
    };
    for (const auto& c : cases) {
        // The arguments are start, end and position, so a range of 0 to 1 returns the bare curve
        // value. The enum number is printed on failure because these rows carry no name.
        auto f = Tweener::GetEasingFunction(c.ease);
        EXPECT_NEAR(f(0, 1, 0), c.at0, 1e-6) << int(c.ease);
        EXPECT_NEAR(f(0, 1, 0.5f), c.atHalf, 1e-5) << int(c.ease);
        EXPECT_NEAR(f(0, 1, 1), c.at1, 1e-6) << int(c.ease);
    }
    // Elastic curves end exactly, and everything scales with start and end.
    EXPECT_EQ(Tweener::GetEasingFunction(E::easeInOutElastic)(3, 7, 1), 7.0f);
    // At 0.5 the curve has covered 0.75 of the way, so 10 + 10 * 0.75 = 17.5.
    EXPECT_NEAR(Tweener::GetEasingFunction(E::easeOutQuad)(10, 20, 0.5f), 17.5f, 1e-5);
    // Spring at its ends and a value outside the 32 names.
    EXPECT_NEAR(Tweener::GetEasingFunction(E::spring)(0, 1, 1), 1, 1e-6);
    // Without the clamp a position of 2 would raise -1 to the power 2.2, which is NaN.
    EXPECT_NEAR(Tweener::GetEasingFunction(E::spring)(0, 1, 2), 1, 1e-6) << "spring clamps its input";
    EXPECT_EQ(Tweener::GetEasingFunction(E(40))(0, 1, 0.3f), 0.3f);
}

namespace {
// Each curve as its own formula, normalised to 0..1 (the written-out forms, not the code's steps).
double OutBounceOf(double v) {
    // n is d squared, so the four parabolas meet at height 1: at v = 1/d the first gives 1 and the
    // second 0.25 + 0.75. For v = 0.5 the second applies: 0.015625 + 0.75 = 0.765625, the value in
    // the table above.
    const double n = 7.5625, d = 2.75;
    if (v < 1 / d) return n * v * v;
    if (v < 2 / d) return n * (v - 1.5 / d) * (v - 1.5 / d) + 0.75;
    if (v < 2.5 / d) return n * (v - 2.25 / d) * (v - 2.25 / d) + 0.9375;
    return n * (v - 2.625 / d) * (v - 2.625 / d) + 0.984375;
}
// The sine shared by the elastic curves has a period of 0.3 and is shifted by a quarter of it,
// 0.075. Wave(0) is therefore -1, which lets easeOutElastic start at -1 + 1 = 0.
double Wave(double t) {
    return std::sin((t - 0.075) * 2 * std::numbers::pi / 0.3);
}

struct Curve {
    E ease;
    const char* name;
    std::function<double(double)> f;
};

// The position of a row is its enum value: the test below indexes this list by number, so a new
// curve goes in at its enum place, not at the end.
std::vector<Curve> Curves() {
    const double pi = std::numbers::pi, back = 1.70158, back2 = back * 1.525;
    // Passes v on unscaled, so each half does its own doubling; exactly 0.5 goes to the second
    // half.
    auto half = [](double v, auto in, auto out) { return v < 0.5 ? in(v) : out(v); };
    return {
        {E::easeInQuad, "easeInQuad", [](double v) { return v * v; }},
        {E::easeOutQuad, "easeOutQuad", [](double v) { return 1 - std::pow(1 - v, 2); }},
        {E::easeInOutQuad, "easeInOutQuad",
         [=](double v) {
             // The halves mirror each other: 0.3 gives 2 * 0.09 = 0.18 and 0.7 gives 1 - 0.36 / 2
             // = 0.82.
             return half(
                 v, [](double x) { return 2 * x * x; },
                 [](double x) { return 1 - std::pow(2 - 2 * x, 2) / 2; });
         }},
        {E::easeInCubic, "easeInCubic", [](double v) { return std::pow(v, 3); }},
        {E::easeOutCubic, "easeOutCubic", [](double v) { return 1 - std::pow(1 - v, 3); }},
        {E::easeInOutCubic, "easeInOutCubic",
         [=](double v) {
             return half(
                 v, [](double x) { return 4 * std::pow(x, 3); },
                 [](double x) { return 1 - std::pow(2 - 2 * x, 3) / 2; });
         }},
        {E::easeInQuart, "easeInQuart", [](double v) { return std::pow(v, 4); }},
        {E::easeOutQuart, "easeOutQuart", [](double v) { return 1 - std::pow(1 - v, 4); }},
        {E::easeInOutQuart, "easeInOutQuart",
         [=](double v) {
             return half(
                 v, [](double x) { return 8 * std::pow(x, 4); },
                 [](double x) { return 1 - std::pow(2 - 2 * x, 4) / 2; });
         }},
        {E::easeInQuint, "easeInQuint", [](double v) { return std::pow(v, 5); }},
        {E::easeOutQuint, "easeOutQuint", [](double v) { return 1 - std::pow(1 - v, 5); }},
        {E::easeInOutQuint, "easeInOutQuint",
         [=](double v) {
             return half(
                 v, [](double x) { return 16 * std::pow(x, 5); },
                 [](double x) { return 1 - std::pow(2 - 2 * x, 5) / 2; });
         }},
        {E::easeInSine, "easeInSine", [=](double v) { return 1 - std::cos(v * pi / 2); }},
        {E::easeOutSine, "easeOutSine", [=](double v) { return std::sin(v * pi / 2); }},
        {E::easeInOutSine, "easeInOutSine", [=](double v) { return (1 - std::cos(pi * v)) / 2; }},
        {E::easeInExpo, "easeInExpo", [](double v) { return std::pow(2, 10 * v - 10); }},
        {E::easeOutExpo, "easeOutExpo", [](double v) { return 1 - std::pow(2, -10 * v); }},
        {E::easeInOutExpo, "easeInOutExpo",
         [=](double v) {
             return half(
                 v, [](double x) { return std::pow(2, 20 * x - 10) / 2; },
                 [](double x) { return (2 - std::pow(2, 10 - 20 * x)) / 2; });
         }},
        {E::easeInCirc, "easeInCirc", [](double v) { return 1 - std::sqrt(1 - v * v); }},
        {E::easeOutCirc, "easeOutCirc", [](double v) { return std::sqrt(1 - (v - 1) * (v - 1)); }},
        {E::easeInOutCirc, "easeInOutCirc",
         [=](double v) {
             return half(
                 v, [](double x) { return (1 - std::sqrt(1 - 4 * x * x)) / 2; },
                 [](double x) { return (std::sqrt(1 - std::pow(2 - 2 * x, 2)) + 1) / 2; });
         }},
        {E::linear, "linear", [](double v) { return v; }},
        {E::spring, "spring",
         [=](double v) {
             // The factor (1 - v)^2.2 kills the oscillation at v = 1, leaving (0 + 1) * 1 = 1.
             return (std::sin(v * pi * (0.2 + 2.5 * v * v * v)) * std::pow(1 - v, 2.2) + v) *
                    (1 + 1.2 * (1 - v));
         }},
        {E::easeInBounce, "easeInBounce", [](double v) { return 1 - OutBounceOf(1 - v); }},
        {E::easeOutBounce, "easeOutBounce", [](double v) { return OutBounceOf(v); }},
        {E::easeInOutBounce, "easeInOutBounce",
         [=](double v) {
             // Both halves reuse the out-bounce: 0.3 gives (1 - OutBounceOf(0.4)) / 2 = (1 - 0.91)
             // / 2 = 0.045.
             return half(
                 v, [](double x) { return (1 - OutBounceOf(1 - 2 * x)) / 2; },
                 [](double x) { return (1 + OutBounceOf(2 * x - 1)) / 2; });
         }},
        {E::easeInBack, "easeInBack", [=](double v) { return (back + 1) * v * v * v - back * v * v; }},
        {E::easeOutBack, "easeOutBack",
         [=](double v) { return 1 + (back + 1) * std::pow(v - 1, 3) + back * std::pow(v - 1, 2); }},
        {E::easeInOutBack, "easeInOutBack",
         [=](double v) {
             // The curve first dips below its start: 0.3 gives about -0.079.
             return half(
                 v, [=](double x) { return std::pow(2 * x, 2) * ((back2 + 1) * 2 * x - back2) / 2; },
                 [=](double x) {
                     return (std::pow(2 * x - 2, 2) * ((back2 + 1) * (2 * x - 2) + back2) + 2) / 2;
                 });
         }},
        {E::easeInElastic, "easeInElastic",
         [](double v) { return -std::pow(2, 10 * (v - 1)) * Wave(v - 1); }},
        {E::easeOutElastic, "easeOutElastic", [](double v) { return std::pow(2, -10 * v) * Wave(v) + 1; }},
        {E::easeInOutElastic, "easeInOutElastic",
         [=](double v) {
             return half(
                 v, [](double x) { return -0.5 * std::pow(2, 10 * (2 * x - 1)) * Wave(2 * x - 1); },
                 [](double x) { return 0.5 * std::pow(2, -10 * (2 * x - 1)) * Wave(2 * x - 1) + 1; });
         }},
    };
}
} // namespace

TEST(Easing, EveryCurveFollowsItsFormulaBetweenItsEnds) {
    // Has to come before the loop, which looks the curves up by name.
    Tweener::RegisterEaseNames();
    const auto curves = Curves();
    // Fatal on purpose: the loop indexes the list up to EASE_TYPE_COUNT and would read past a
    // shorter one.
    ASSERT_EQ(int(curves.size()), Tweener::EASE_TYPE_COUNT);
    // The points avoid 0 and 1, where the elastic formulas are slightly off: easeOutElastic gives
    // 1 + 2^-10 * 0.5 at 1, about 1.00049, while the test above demands 1.
    const double points[] = {0.1, 0.3, 0.45, 0.55, 0.7, 0.9};
    // The second range falls and crosses zero, which catches a curve that ignores start or assumes
    // end is larger. easeInQuad at 0.3 must give 2 - 5 * 0.09 = 1.55.
    const std::pair<float, float> ranges[] = {{0, 1}, {2, -3}};
    for (int i = 0; i < Tweener::EASE_TYPE_COUNT; ++i) {
        const Curve& c = curves[size_t(i)];
        EXPECT_EQ(int(c.ease), i) << c.name << ": out of order";
        // Scenes name their curves: the name must give the same curve.
        EXPECT_EQ(wag::EnumNames::Find(typeid(E), c.name), std::optional<int>(i)) << c.name;
        auto f = Tweener::GetEasingFunction(c.ease);
        for (auto [start, end] : ranges)
            for (double v : points) {
                const double want = start + (end - start) * c.f(v);
                // The tolerance grows with the expected size, since the result is a float: 2e-5
                // near 0, but 8e-5 near -3.
                EXPECT_NEAR(f(start, end, float(v)), want, 2e-5 * (1 + std::abs(want)))
                    << c.name << " at " << v;
            }
    }
}

namespace {
// Keeps each progress value in order of arrival and counts the end calls, so a test can tell a
// missing, repeated or late step.
struct Probe : Tweener {
    std::vector<float> progress;
    int ended = 0;
    void ApplyProgress(float p) override { progress.push_back(p); }
    void OnEndAnimation() override { ++ended; }
};
} // namespace

TEST(TweenerRun, EndsOnTheFrameItsTimeIsUpWithProgressExactlyOne) {
    struct Case {
        float duration;
        int frames; // of 1/60 s
    };
    // The frame count is the duration times 60, rounded up to a whole frame: 0.283 * 60 = 16.98
    // gives 17. A duration of zero still takes one frame, which must deliver progress 1.
    const Case cases[] = {{0.1f, 6}, {0.283f, 17}, {0.3f, 18}, {0.7f, 42}, {1.0f, 60}, {0, 1}};
    // Started at odd moments, late in a long session too, where a float clock has lost precision.
    const double starts[] = {0, 0.35, 12.345, 333.3, 3600.7, 36000.01};
    for (const Case& c : cases)
        for (double start : starts) {
            // A new engine for each pair, so that the clock at Play depends on this start alone.
            wag::Engine e({.deterministic = true, .headless = true});
            auto* p = e.CreateObject("T")->AddComponent<Probe>();
            e.RunFrame(start);
            p->m_AnimationDuration = c.duration;
            p->Play();
            // The five extra frames would expose a tween that keeps applying progress or ends
            // twice.
            for (int i = 0; i < c.frames + 5; ++i)
                e.RunFrame();
            const std::string label = std::to_string(c.duration) + " s from " + std::to_string(start);
            // Fatal, because back() below needs a non-empty list.
            ASSERT_EQ(p->progress.size(), size_t(c.frames)) << label;
            EXPECT_EQ(p->progress.back(), 1.0f) << label;
            EXPECT_EQ(p->ended, 1) << label;
            // Progress must rise strictly, so two frames with the same value fail too. With a
            // single entry the loop has nothing to compare.
            for (size_t i = 1; i < p->progress.size(); ++i)
                EXPECT_LT(p->progress[i - 1], p->progress[i]) << label;
        }
}

TEST(TweenerRun, RunsOnRealTimeAndEndsWithProgressOne) {
    wag::Engine e({.deterministic = true, .headless = true});
    auto* p = e.CreateObject("T")->AddComponent<Probe>();
    wag::Time::SetScale(0); // game time paused: the run still goes on
    p->m_AnimationDuration = 0.1f;
    e.RunFrame();
    p->Play();
    // Ten frames cover the six that 0.1 s takes and leave some over to show that the run has
    // stopped.
    for (int i = 0; i < 10; ++i)
        e.RunFrame();
    ASSERT_FALSE(p->progress.empty());
    EXPECT_EQ(p->progress.back(), 1.0f);
    EXPECT_EQ(p->ended, 1);
    EXPECT_FALSE(p->m_IsPlaying);
    // The final value arrives once and is not repeated by the frames after the end.
    EXPECT_EQ(std::count(p->progress.begin(), p->progress.end(), 1.0f), 1);
}
