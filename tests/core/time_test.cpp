#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace wag;

namespace {
// Counts physics steps and notes the game time each hook saw.
struct Probe : Component {
    int steps = 0;
    std::vector<double> seen; // game time at every step and frame hook, in call order
    void OnStep() override {
        ++steps;
        seen.push_back(Time::GameTime());
    }
    void OnFrame() override { seen.push_back(Time::GameTime()); }
};

struct World {
    Engine engine{{.deterministic = true, .headless = true}};
    Probe* probe = engine.CreateObject("P")->AddComponent<Probe>();

    int StepsOf(double realDelta) {
        const int before = probe->steps;
        engine.RunFrame(realDelta);
        return probe->steps - before;
    }
};

constexpr double FRAME = 1.0 / 60.0;
} // namespace

TEST(Time, OneLongFrameAdvancesGameTimeByAtMostTheCap) {
    struct Case {
        double realDelta;
        double scale;
        double gameDelta;
    };
    const double cap = Clock::MAX_GAME_DELTA;
    const std::vector<Case> cases = {
        {FRAME, 1, FRAME}, {0.1, 1, 0.1},    {cap, 1, cap}, {0.5, 1, cap},
        {5, 1, cap},       {0.1, 0.5, 0.05}, {5, 0, 0},
    };
    for (const auto& c : cases) {
        World w;
        Time::SetScale(c.scale);
        const Clock before = w.engine.GetClock();
        w.engine.RunFrame(c.realDelta);
        const Clock& after = w.engine.GetClock();
        const std::string what = std::to_string(c.realDelta) + " x" + std::to_string(c.scale);
        EXPECT_NEAR(Time::Delta(), c.gameDelta, 1e-12) << what;
        EXPECT_NEAR(after.gameTime - before.gameTime, c.gameDelta, 1e-12) << what;
        EXPECT_NEAR(after.realTime - before.realTime, c.realDelta, 1e-12)
            << what << ": real time is never capped";
        EXPECT_NEAR(Time::RealDelta(), c.realDelta, 1e-12) << what;
    }
}

TEST(Time, AFrameRunsAtMostEightPhysicsSteps) {
    struct Case {
        double realDelta;
        int steps;
    };
    const std::vector<Case> cases = {
        {FRAME, 0}, {0.02, 1}, {0.1, 5}, {0.16, 8}, {0.18, 8}, {0.3, 8}, {5, 8},
    };
    for (const auto& c : cases) {
        World w;
        EXPECT_EQ(w.StepsOf(c.realDelta), c.steps) << c.realDelta;
    }
}

TEST(Time, NoCatchUpIsCarriedPastAHitch) {
    // A normal second of 1/60 s frames runs 50 steps, never two in one frame. After a hitch the
    // steps it could not run are dropped, so the next frames look the same.
    for (double hitch : {0.2, 0.3, 1.0, 5.0}) {
        World w;
        for (int i = 0; i < 10; ++i)
            w.StepsOf(FRAME);
        EXPECT_EQ(w.StepsOf(hitch), Clock::MAX_STEPS_PER_FRAME) << hitch;
        int total = 0;
        for (int i = 0; i < 60; ++i) {
            const int steps = w.StepsOf(FRAME);
            EXPECT_LE(steps, 1) << hitch << ", frame " << i << " after";
            total += steps;
        }
        EXPECT_NEAR(total, 50, 1) << hitch;
    }
}

TEST(Time, GameTimeNeverRunsBackwards) {
    // Steps see the game time of their own step; across hooks it only goes forward, a hitch and
    // a pause included.
    World w;
    const std::vector<std::pair<double, double>> frames = {
        {FRAME, 1}, {FRAME, 1}, {5, 1},     {FRAME, 1}, {FRAME, 1}, {0.25, 1},
        {FRAME, 0}, {0.5, 0},   {FRAME, 1}, {0.1, 2},   {FRAME, 1}, {FRAME, 1},
    };
    for (auto [realDelta, scale] : frames) {
        Time::SetScale(scale);
        for (int i = 0; i < 3; ++i)
            w.engine.RunFrame(realDelta);
    }
    const auto& seen = w.probe->seen;
    ASSERT_GT(seen.size(), 40u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1] - 1e-9) << "hook " << i;
    EXPECT_EQ(seen.back(), w.engine.GetClock().gameTime);
}
