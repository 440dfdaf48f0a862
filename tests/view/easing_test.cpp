#include "game/view/Tweener.h"

#include "engine/core/Engine.h"

#include <cmath>
#include <gtest/gtest.h>

using Lumo::View::Tweener;
using E = Tweener::EaseType;

TEST(Easing, EndsMidValuesAndSpecifics) {
    struct Case {
        E ease;
        float at0, atHalf, at1;
    };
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
        {E::easeInExpo, std::pow(2.0f, -10), std::pow(2.0f, -5), 1},
        {E::easeInOutExpo, shortBy, 0.5f, 1 - shortBy},
        {E::easeInCirc, 0, 1 - std::sqrt(0.75f), 1},
        {E::linear, 0, 0.5f, 1},
        {E::easeOutBounce, 0, 0.765625f, 1},
        {E::easeInOutBounce, 0, 0.5f, 1},
        {E::easeInBack, 0, 0.5f * 0.5f * (2.70158f * 0.5f - 1.70158f), 1},
        {E::easeInElastic, 0, -std::pow(2.0f, -5) * std::sin((-0.5f - 0.075f) * 2 * 3.14159265f / 0.3f), 1},
        {E::easeOutElastic, 0, std::pow(2.0f, -5) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f) + 1,
         1},
        {E::easeInOutElastic, 0, 0.5f, 1},
    };
    for (const auto& c : cases) {
        auto f = Tweener::GetEasingFunction(c.ease);
        EXPECT_NEAR(f(0, 1, 0), c.at0, 1e-6) << int(c.ease);
        EXPECT_NEAR(f(0, 1, 0.5f), c.atHalf, 1e-5) << int(c.ease);
        EXPECT_NEAR(f(0, 1, 1), c.at1, 1e-6) << int(c.ease);
    }
    // Elastic curves end exactly, and everything scales with start and end.
    EXPECT_EQ(Tweener::GetEasingFunction(E::easeInOutElastic)(3, 7, 1), 7.0f);
    EXPECT_NEAR(Tweener::GetEasingFunction(E::easeOutQuad)(10, 20, 0.5f), 17.5f, 1e-5);
    // Spring at its ends and a value outside the 32 names.
    EXPECT_NEAR(Tweener::GetEasingFunction(E::spring)(0, 1, 1), 1, 1e-6);
    EXPECT_NEAR(Tweener::GetEasingFunction(E::spring)(0, 1, 2), 1, 1e-6) << "spring clamps its input";
    EXPECT_EQ(Tweener::GetEasingFunction(E(40))(0, 1, 0.3f), 0.3f);
}

namespace {
struct Probe : Tweener {
    std::vector<float> progress;
    int ended = 0;
    void ApplyProgress(float p) override { progress.push_back(p); }
    void OnEndAnimation() override { ++ended; }
};
} // namespace

TEST(TweenerRun, RunsOnRealTimeAndEndsWithProgressOne) {
    wag::Engine e({.deterministic = true, .headless = true});
    auto* p = e.CreateObject("T")->AddComponent<Probe>();
    wag::Time::SetScale(0); // game time paused: the run still goes on
    p->m_AnimationDuration = 0.1f;
    e.RunFrame();
    p->Play();
    for (int i = 0; i < 10; ++i)
        e.RunFrame();
    ASSERT_FALSE(p->progress.empty());
    EXPECT_EQ(p->progress.back(), 1.0f);
    EXPECT_EQ(p->ended, 1);
    EXPECT_FALSE(p->m_IsPlaying);
    EXPECT_EQ(std::count(p->progress.begin(), p->progress.end(), 1.0f), 1);
}
