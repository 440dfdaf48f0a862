#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/ValueTweens.h"

#include <gtest/gtest.h>
#include <vector>

namespace wag {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A float the tweens drive, with counters for what reached it.
struct Probe {
    float value = 0.0f;
    int sets = 0;
    int completions = 0;
    bool alive = true;

    TweenDesc To(float end, float duration, Ease ease = Ease::Linear) {
        TweenDesc desc = ValueTween<float>([this] { return value; },
                                           [this](const float& v) {
                                               value = v;
                                               ++sets;
                                           },
                                           end, duration);
        desc.ease = ease;
        desc.onComplete = [this] { ++completions; };
        desc.alive = [this] { return alive; };
        return desc;
    }
};

class TweenEngineTest : public ::testing::Test {
protected:
    void Frames(int n, bool gamePaused = false) {
        for (int i = 0; i < n; ++i)
            engine.Update(gamePaused ? 0.0f : FRAME, FRAME);
    }
    TweenEngine engine;
};

TEST_F(TweenEngineTest, CompletesOnTimeOnItsExactEndValueAndCallsBackOnce) {
    Probe p;
    const TweenId id = engine.Start(p.To(10.0f, 0.5f, Ease::OutElastic));
    EXPECT_TRUE(engine.IsActive(id));
    EXPECT_EQ(p.sets, 0); // nothing moves before the first update
    Frames(29);
    EXPECT_TRUE(engine.IsActive(id));
    EXPECT_EQ(p.completions, 0);
    Frames(1); // 30 frames of 1/60 s sum to just under 0.5 s
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.completions, 1);
    EXPECT_FALSE(engine.IsActive(id));
    const int sets = p.sets;
    Frames(10);
    EXPECT_EQ(p.sets, sets);
    EXPECT_EQ(p.completions, 1);
    EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, FollowsItsEaseOnTheWay) {
    Probe p;
    engine.Start(p.To(8.0f, 1.0f, Ease::InQuad));
    Frames(30);
    EXPECT_NEAR(p.value, 8.0f * 0.25f, 1e-4f);
}

TEST_F(TweenEngineTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    struct Case {
        bool complete;
        float expected;
        int completions;
    };
    for (Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        Probe p;
        const TweenId id = engine.Start(p.To(10.0f, 1.0f));
        Frames(30);
        EXPECT_TRUE(engine.Kill(id, c.complete));
        EXPECT_NEAR(p.value, c.expected, 1e-4f);
        EXPECT_EQ(p.completions, c.completions);
        EXPECT_FALSE(engine.IsActive(id));
        EXPECT_FALSE(engine.Kill(id, true)); // already gone: nothing runs twice
        Frames(60);
        EXPECT_NEAR(p.value, c.expected, 1e-4f);
        EXPECT_EQ(p.completions, c.completions);
    }
}

TEST_F(TweenEngineTest, CompletingATweenStillInItsDelayReadsItsStartThenLands) {
    Probe p;
    p.value = 3.0f;
    TweenDesc desc = p.To(10.0f, 1.0f);
    desc.delay = 2.0f;
    bool started = false;
    auto read = desc.onStart;
    desc.onStart = [&, read] {
        started = true;
        read();
    };
    const TweenId id = engine.Start(std::move(desc));
    Frames(10);
    EXPECT_TRUE(engine.Complete(id));
    EXPECT_TRUE(started);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.completions, 1);
}

TEST_F(TweenEngineTest, KillTargetEndsOnlyThatTargetsTweens) {
    Probe a, b, other;
    TweenDesc sa = a.To(1.0f, 1.0f), sb = b.To(1.0f, 1.0f), so = other.To(1.0f, 1.0f);
    sa.target = sb.target = 7;
    so.target = 8;
    engine.Start(std::move(sa));
    engine.Start(std::move(sb));
    const TweenId keep = engine.Start(std::move(so));
    Frames(6);
    EXPECT_EQ(engine.KillTarget(7, true), 2);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(a.completions + b.completions, 2);
    EXPECT_TRUE(engine.IsActive(keep));
    EXPECT_EQ(engine.KillTarget(7), 0);
    EXPECT_EQ(engine.KillTarget(8), 1);
    EXPECT_EQ(other.completions, 0);
}

TEST_F(TweenEngineTest, RealTimeTweenRunsWhileGameTimeIsPaused) {
    Probe game, real;
    engine.Start(game.To(1.0f, 0.5f));
    TweenDesc desc = real.To(1.0f, 0.5f);
    desc.clock = TweenClock::Real;
    engine.Start(std::move(desc));
    Frames(30, /*gamePaused=*/true);
    EXPECT_EQ(real.value, 1.0f);
    EXPECT_EQ(real.completions, 1);
    EXPECT_EQ(game.value, 0.0f);
    EXPECT_EQ(game.completions, 0);
    // Each clock's own update moves only its tweens.
    engine.UpdateReal(1.0f);
    EXPECT_EQ(game.value, 0.0f);
    engine.UpdateGame(0.5f);
    EXPECT_EQ(game.value, 1.0f);
}

TEST_F(TweenEngineTest, DelayIsRespectedAndStartValueIsReadWhenTheDelayEnds) {
    Probe p;
    TweenDesc desc = p.To(10.0f, 1.0f);
    desc.delay = 0.5f;
    const TweenId id = engine.Start(std::move(desc));
    Frames(15);
    p.value = 4.0f; // something else moved the value while the tween waited
    Frames(14);
    EXPECT_EQ(p.sets, 0);
    EXPECT_EQ(p.value, 4.0f);
    Frames(1 + 30); // delay over, then half the run
    EXPECT_NEAR(p.value, 7.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_FALSE(engine.IsActive(id));
}

TEST_F(TweenEngineTest, DeadTargetEndsQuietly) {
    Probe running, waiting;
    const TweenId a = engine.Start(running.To(10.0f, 1.0f));
    TweenDesc desc = waiting.To(10.0f, 1.0f);
    desc.delay = 0.2f;
    bool started = false;
    desc.onStart = [&] { started = true; };
    const TweenId b = engine.Start(std::move(desc));
    Frames(6);
    running.alive = waiting.alive = false;
    const int sets = running.sets;
    Frames(1);
    EXPECT_FALSE(engine.IsActive(a));
    EXPECT_FALSE(engine.IsActive(b));
    EXPECT_EQ(running.sets, sets);
    EXPECT_FALSE(started);
    // Completing a tween whose target died is quiet too.
    Probe late;
    const TweenId c = engine.Start(late.To(1.0f, 1.0f));
    late.alive = false;
    EXPECT_TRUE(engine.Complete(c));
    Frames(60);
    EXPECT_EQ(running.completions + waiting.completions + late.completions, 0);
    EXPECT_EQ(late.sets, 0);
}

TEST_F(TweenEngineTest, CompletionMayChainNewTweensAndKillOthers) {
    Probe p, victim;
    const TweenId other = engine.Start(victim.To(1.0f, 10.0f));
    TweenId next;
    TweenDesc first = p.To(1.0f, 0.1f);
    first.onComplete = [&] {
        EXPECT_EQ(p.value, 1.0f);
        next = engine.Start(p.To(-1.0f, 0.1f)); // back again
        engine.Kill(other);
    };
    engine.Start(std::move(first));
    Frames(6);
    ASSERT_TRUE(engine.IsActive(next));
    EXPECT_EQ(p.value, 1.0f); // the chained tween waits for the next update
    EXPECT_FALSE(engine.IsActive(other));
    Frames(6);
    EXPECT_EQ(p.value, -1.0f);
    EXPECT_EQ(p.completions, 1); // the chained one; the first had its callback replaced
    EXPECT_EQ(victim.completions, 0);
}

TEST_F(TweenEngineTest, CallbacksMayKillTheirOwnTweenAndRestartOnTheSameTarget) {
    Probe p;
    TweenId self;
    TweenDesc desc = p.To(10.0f, 1.0f);
    auto apply = desc.apply;
    desc.apply = [&, apply](float e) {
        apply(e);
        if (p.value > 2.0f) engine.Kill(self);
    };
    self = engine.Start(std::move(desc));
    Frames(30);
    EXPECT_FALSE(engine.IsActive(self));
    EXPECT_GT(p.value, 2.0f);
    EXPECT_LT(p.value, 2.5f);

    // A pulse that restarts itself whenever it is completed, even from KillTarget.
    Probe pulse;
    std::function<void()> again;
    int starts = 0;
    again = [&] {
        TweenDesc s = pulse.To(float(++starts), 0.5f);
        s.target = 3;
        s.onComplete = again;
        engine.Start(std::move(s));
    };
    again();
    Frames(31);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(engine.KillTarget(3, true), 1);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(engine.KillTarget(3), 1); // the restarted one survived the first kill
}

TEST_F(TweenEngineTest, LoopsRestartOrYoyoAndEndlessOnesRunUntilKilled) {
    Probe restart, yoyo, endless;
    TweenDesc r = restart.To(1.0f, 0.5f);
    r.loops = 2;
    TweenDesc y = yoyo.To(1.0f, 0.5f);
    y.loops = 2;
    y.loopMode = LoopMode::Yoyo;
    TweenDesc e = endless.To(1.0f, 0.5f);
    e.loops = -1;
    engine.Start(std::move(r));
    engine.Start(std::move(y));
    const TweenId forever = engine.Start(std::move(e));
    Frames(45); // three quarters in: second iteration, halfway
    EXPECT_NEAR(restart.value, 0.5f, 1e-3f);
    EXPECT_NEAR(yoyo.value, 0.5f, 1e-3f);
    Frames(9);
    EXPECT_NEAR(restart.value, 0.8f, 1e-3f);
    EXPECT_NEAR(yoyo.value, 0.2f, 1e-3f);
    Frames(6);
    EXPECT_EQ(restart.value, 1.0f);
    EXPECT_EQ(yoyo.value, 0.0f); // an even yoyo ends where it began
    EXPECT_EQ(restart.completions + yoyo.completions, 2);
    Frames(600);
    EXPECT_TRUE(engine.IsActive(forever));
    EXPECT_EQ(endless.completions, 0);
    EXPECT_TRUE(engine.Complete(forever));
    EXPECT_EQ(endless.value, 1.0f);
    EXPECT_EQ(endless.completions, 1);
}

TEST_F(TweenEngineTest, OldIdsStayNullWhenTheirSlotIsReused) {
    Probe a, b;
    const TweenId old = engine.Start(a.To(1.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(a.value, 1.0f); // zero length: done on the first update
    const TweenId fresh = engine.Start(b.To(1.0f, 1.0f));
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_FALSE(engine.IsActive(old));
    EXPECT_FALSE(engine.Kill(old));
    EXPECT_TRUE(engine.IsActive(fresh));
    EXPECT_FALSE(engine.IsActive(TweenId{}));
}

TEST_F(TweenEngineTest, BadInputIsLoggedNotFatal) {
    LogCapture log;
    Probe p;
    engine.Start(p.To(1.0f, -2.0f));
    EXPECT_TRUE(log.HasError("duration"));
    TweenDesc nested;
    nested.duration = 1.0f;
    nested.apply = [&](float) { engine.Update(1.0f, 1.0f); };
    engine.Start(std::move(nested));
    Frames(1);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_TRUE(log.HasError("inside a tween callback"));
}

} // namespace
} // namespace wag
