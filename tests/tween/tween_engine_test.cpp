/*
 * Steps a TweenEngine by hand and checks when tweens move, end, call back and give up their slots.
 * The usual target is a Probe, a float whose descriptor ties the tween's hooks to counters, so
 * expected values follow from the number of frames times 1/60 s. Later tests call the engine from
 * inside its own callbacks, to kill, start or update, and check that the other tweens are
 * undisturbed. The hooks hold the probe's address, so a probe made inside a loop must have its
 * tween ended before the next round updates the same engine.
 */
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/ValueTweens.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace wag {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A float the tweens drive, with counters for what reached it.
struct Probe {
    float value = 0.0f;
    // Counts writes, so an unchanged count proves that nothing was applied, even where an equal
    // value would hide it.
    int sets = 0;
    int starts = 0;
    int completions = 0;
    // Read through the descriptor's alive hook. Clearing it stands for the target going away while
    // the tween is still in the engine.
    bool alive = true;

    // Builds a descriptor whose hooks point at this probe, which must stay in place as long as the
    // tween can run. Tests wrap or replace hooks on the returned descriptor before passing it to
    // Start; replacing onComplete or onStart also removes the matching counter.
    TweenDesc To(float end, float duration, Ease ease = Ease::Linear) {
        TweenDesc desc = ValueTween<float>([this] { return value; },
                                           [this](const float& v) {
                                               value = v;
                                               ++sets;
                                           },
                                           end, duration);
        // The hook made by ValueTween reads the start value, so it has to keep running. It is
        // moved into the capture before the assignment, which lets the field be replaced by a
        // wrapper around its own old content.
        desc.onStart = [this, read = std::move(desc.onStart)] {
            ++starts;
            read();
        };
        desc.ease = ease;
        desc.onComplete = [this] { ++completions; };
        desc.alive = [this] { return alive; };
        return desc;
    }
};

class TweenEngineTest : public ::testing::Test {
protected:
    // A pause is modelled as game time of zero while real time still gets a full frame, so the
    // engine is updated either way.
    void Frames(int n, bool gamePaused = false) {
        for (int i = 0; i < n; ++i)
            engine.Update(gamePaused ? 0.0f : FRAME, FRAME);
    }
    // GoogleTest builds a new fixture for each test, so ids and slots don't carry over between
    // tests. Cases looped inside one test do share this engine.
    TweenEngine engine;
};

TEST_F(TweenEngineTest, CompletesOnTimeOnItsExactEndValueAndCallsBackOnce) {
    Probe p;
    // OutElastic swings around its end value, which makes landing on exactly 10 a stronger check
    // than a linear run would be.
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
    // Half of the second has passed: InQuad squares 0.5 to 0.25, so the value is 2 where a linear
    // tween would be at 4.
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
        // The linear run is halfway, at 5. A plain kill leaves it there with no completion, while
        // a completing kill writes 10 and runs the callback before it returns.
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
    // Copied before the field is replaced, so the wrapper can still run the original hook, which
    // reads the start value.
    auto read = desc.onStart;
    desc.onStart = [&, read] {
        started = true;
        read();
    };
    const TweenId id = engine.Start(std::move(desc));
    // Ten frames are 0.167 s of a 2 s delay, so the start hook hasn't run yet and Complete has to
    // run it before landing.
    Frames(10);
    EXPECT_TRUE(engine.Complete(id));
    EXPECT_TRUE(started);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.completions, 1);
}

TEST_F(TweenEngineTest, KillTargetEndsOnlyThatTargetsTweens) {
    Probe a, b, other;
    TweenDesc sa = a.To(1.0f, 1.0f), sb = b.To(1.0f, 1.0f), so = other.To(1.0f, 1.0f);
    // The target is a key that several tweens can share. KillTarget returns how many tweens it
    // ended, so a repeated call on key 7 gives 0.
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
    // The game tween has gathered no time so far, so this one step covers its whole 0.5 s.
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
    // 29 frames stay just short of the 0.5 s delay, so the tween hasn't written anything and the
    // outside change to 4 stands.
    Frames(14);
    EXPECT_EQ(p.sets, 0);
    EXPECT_EQ(p.value, 4.0f);
    Frames(1 + 30); // delay over, then half the run
    // Halfway from 4 to 10 is 4 + 6 * 0.5 = 7. A start value read at the call to Start would have
    // given 5.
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
    // Replaces the probe's hook altogether, so the flag shows whether the waiting tween was ever
    // started.
    desc.onStart = [&] { started = true; };
    const TweenId b = engine.Start(std::move(desc));
    Frames(6);
    running.alive = waiting.alive = false;
    const int sets = running.sets;
    // One update is enough to drop both tweens, the running one and the one still inside its 0.2 s
    // delay.
    Frames(1);
    EXPECT_FALSE(engine.IsActive(a));
    EXPECT_FALSE(engine.IsActive(b));
    EXPECT_EQ(running.sets, sets);
    EXPECT_FALSE(started);
    // Completing a tween whose target died is quiet too.
    Probe late;
    const TweenId c = engine.Start(late.To(1.0f, 1.0f));
    late.alive = false;
    // Returns true because the id was still active. That says nothing about the callbacks, which
    // stay silent for a dead target.
    EXPECT_TRUE(engine.Complete(c));
    Frames(60);
    EXPECT_EQ(running.completions + waiting.completions + late.completions, 0);
    EXPECT_EQ(late.sets, 0);
}

TEST_F(TweenEngineTest, CompletionMayChainNewTweensAndKillOthers) {
    Probe p, victim;
    const TweenId other = engine.Start(victim.To(1.0f, 10.0f));
    // Declared ahead of the callback, which captures it by reference and fills it in when the
    // first tween completes.
    TweenId next;
    TweenDesc first = p.To(1.0f, 0.1f);
    first.onComplete = [&] {
        EXPECT_EQ(p.value, 1.0f);
        next = engine.Start(p.To(-1.0f, 0.1f)); // back again
        engine.Kill(other);
    };
    engine.Start(std::move(first));
    // Six frames are the first tween's 0.1 s, so its completion runs inside this last update.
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
    // Filled in by Start before the first update runs apply, so the callback sees a valid id when
    // it kills its own tween.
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
    // The value grows by 10/60, about 0.167, per frame, so stopping at the first value above 2
    // leaves it well below 2.5.
    EXPECT_LT(p.value, 2.5f);

    // A pulse that restarts itself whenever it is completed, even from KillTarget.
    Probe pulse;
    // Declared before it is assigned so that the lambda can refer to itself. Each onComplete holds
    // a copy, but the copies still refer to this local, which must outlive them.
    std::function<void()> again;
    int starts = 0;
    again = [&] {
        TweenDesc s = pulse.To(float(++starts), 0.5f);
        s.target = 3;
        s.onComplete = again;
        engine.Start(std::move(s));
    };
    again();
    // The first pulse ends at frame 30 and its completion starts the second, hence two starts
    // after 31 frames.
    Frames(31);
    EXPECT_EQ(starts, 2);
    // Completing the second pulse starts a third under the same key during the call. The result of
    // 1 shows that the newcomer is neither counted nor ended.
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
    // 0.75 s is one and a half iterations, where both modes pass through 0.5 and can't be told
    // apart.
    Frames(45); // three quarters in: second iteration, halfway
    EXPECT_NEAR(restart.value, 0.5f, 1e-3f);
    EXPECT_NEAR(yoyo.value, 0.5f, 1e-3f);
    // 54 frames are 0.9 s, or 1.8 iterations: the restarting tween is at 0.8 and the yoyo, on its
    // way back, at 1 - 0.8 = 0.2.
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
    // An endless tween has no last iteration to reach, yet Complete still lands it on its end
    // value and runs its callback once.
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
    // The slot is the same, so the index alone can't separate the two ids. The old one must be
    // rejected by something else it carries.
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_FALSE(engine.IsActive(old));
    EXPECT_FALSE(engine.Kill(old));
    EXPECT_TRUE(engine.IsActive(fresh));
    EXPECT_FALSE(engine.IsActive(TweenId{}));
}

TEST_F(TweenEngineTest, BadInputIsLoggedNotFatal) {
    LogCapture log;
    Probe p;
    // The negative duration is reported but the tween still starts, and it lands on its end value
    // in the first update.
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

// Odd settings and odd clocks, as a caller meets them: each row is a tween from 0 to 1 over
// `duration`, a run of updates, and what the value and the tween look like afterwards.
TEST_F(TweenEngineTest, ZeroLoopsNegativeDelaysAndNegativeTimeAreHarmless) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float duration, delay;
        int loops;
        LoopMode mode;
        std::vector<float> updates; // game deltas, in order
        // Ignored for an endless row, which is judged by its number of writes instead.
        float value;
        int completions;
        bool active;
    };
    const std::vector<float> second(60, FRAME), half(30, FRAME);
    // Joins two runs of deltas. The arguments are taken by value, so the named runs stay as they
    // are for other rows.
    auto then = [](std::vector<float> a, std::vector<float> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<float> tenth(6, FRAME), longRun(600, FRAME);
    // The expected values follow from the time that counts. In the row where negative time must
    // lengthen no delay, the -1 s is ignored, 30 frames use up the 0.5 s delay and 6 more give
    // 0.1. With a delay of -1 the same 6 frames also give 0.1, not 1.1.
    const Case cases[] = {
        {"zero loops play once", 0.5f, 0.0f, 0, LoopMode::Restart, second, 1.0f, 1, false},
        {"zero loops play once, yoyo too", 0.5f, 0.0f, 0, LoopMode::Yoyo, second, 1.0f, 1, false},
        {"any negative loop count runs until killed", 0.5f, 0.0f, -3, LoopMode::Restart, longRun, 0.0f, 0,
         true},
        {"a negative delay starts at once, not ahead", 1.0f, -1.0f, 1, LoopMode::Restart, tenth, 0.1f, 0,
         true},
        {"a NaN delay starts at once", 1.0f, NaN, 1, LoopMode::Restart, tenth, 0.1f, 0, true},
        {"negative time moves nothing back", 1.0f, 0.0f, 1, LoopMode::Restart, then(half, {-0.25f}), 0.5f, 0,
         true},
        {"NaN time moves nothing", 1.0f, 0.0f, 1, LoopMode::Restart, then(half, {NaN}), 0.5f, 0, true},
        {"negative time lengthens no delay", 1.0f, 0.5f, 1, LoopMode::Restart,
         then(then({-1.0f}, half), tenth), 0.1f, 0, true},
        {"a huge step lands on the end", 1.0f, 0.0f, 1, LoopMode::Restart, {1e9f}, 1.0f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        TweenDesc desc = p.To(1.0f, c.duration);
        desc.delay = c.delay;
        desc.loops = c.loops;
        desc.loopMode = c.mode;
        const TweenId id = engine.Start(std::move(desc));
        for (float dt : c.updates)
            engine.UpdateGame(dt);
        // 600 frames are 10 s, or 20 iterations of 0.5 s, so the run stops right at a boundary
        // where rounding decides between a value near 0 and one near 1. Counting writes avoids
        // depending on that.
        if (c.completions == 0 && c.active && c.loops < 0) {
            EXPECT_GT(p.sets, 500); // moving all along, just never ending
        } else {
            EXPECT_NEAR(p.value, c.value, 1e-4f);
        }
        EXPECT_EQ(p.completions, c.completions);
        EXPECT_EQ(engine.IsActive(id), c.active);
        EXPECT_LE(p.starts, 1);
        // The probe goes out of scope here while the engine lives on, so a tween still active must
        // be ended before the next row updates it.
        engine.Kill(id);
    }
}

// An update called from inside a callback is refused: nothing moves twice in one frame, and the
// refusal is logged. Rows say which callback tries it.
TEST_F(TweenEngineTest, AnUpdateNestedInACallbackMovesNothing) {
    // The order matters: the three completion cases come last so that one comparison with
    // CompleteInUpdate can select them all.
    enum class From { Apply, Start, CompleteInUpdate, CompleteCall, KillTargetCall };
    struct Case {
        const char* name;
        From from;
    };
    for (Case c : {Case{"apply", From::Apply}, Case{"start", From::Start},
                   Case{"completion in an update", From::CompleteInUpdate},
                   Case{"completion in Complete", From::CompleteCall},
                   Case{"completion in KillTarget", From::KillTargetCall}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TweenEngine tweens;
        Probe trigger, bystander, late;
        tweens.Start(bystander.To(1.0f, 1.0f));
        bool tried = false;
        // The flag is set before the nested call, so the attempt is made just once, even if the
        // update were to reach this callback again.
        auto nested = [&] {
            if (tried) return;
            tried = true;
            tweens.Update(0.5f, 0.5f);
        };
        // Only the completion-in-an-update row may finish in the first update. The other rows need
        // a tween that is still active afterwards.
        TweenDesc desc = trigger.To(1.0f, c.from == From::CompleteInUpdate ? FRAME : 1.0f);
        desc.target = 5;
        if (c.from == From::Apply) desc.apply = [nested, apply = desc.apply](float e) { apply(e), nested(); };
        if (c.from == From::Start) desc.onStart = [nested, start = desc.onStart] { start(), nested(); };
        if (c.from >= From::CompleteInUpdate) desc.onComplete = nested;
        const TweenId id = tweens.Start(std::move(desc));
        // With bystander started before the trigger and late after it, the nested call comes when
        // one has already been updated and the other hasn't.
        tweens.Start(late.To(1.0f, 1.0f)); // after the trigger in start order
        tweens.Update(FRAME, FRAME);
        if (c.from == From::CompleteCall) {
            EXPECT_TRUE(tweens.Complete(id));
        }
        if (c.from == From::KillTargetCall) {
            EXPECT_EQ(tweens.KillTarget(5, true), 1);
        }
        EXPECT_TRUE(tried);
        // A nested update that went through would add its 0.5 s to this value.
        EXPECT_NEAR(bystander.value, 1.0f / 60.0f, 1e-5f);
        EXPECT_NEAR(late.value, 1.0f / 60.0f, 1e-5f);
        EXPECT_EQ(bystander.sets + late.sets, 2);
        EXPECT_TRUE(log.HasError("inside a tween callback"));
        // The engine is whole afterwards: the next plain update moves everyone one frame on.
        tweens.Update(FRAME, FRAME);
        EXPECT_NEAR(bystander.value, 2.0f / 60.0f, 1e-5f);
    }
}

// Completing a tween never brings a dead target back, and never starts a running tween again.
TEST_F(TweenEngineTest, CompletingRespectsDeadTargetsAndStartsNothingTwice) {
    // The moment at which the target dies. The first two deaths are set from the test body, the
    // last two by a callback while the engine is working.
    enum class Death { None, BeforeRunning, BeforeWaiting, InStart, InFinalApply };
    enum class How { Update, Complete, KillTarget, KillAll };
    struct Case {
        const char* name;
        Death death;
        How how;
        bool completes;
    };
    const Case cases[] = {
        {"target died while running", Death::BeforeRunning, How::Complete, false},
        {"target died while running, by key", Death::BeforeRunning, How::KillTarget, false},
        {"target died while running, all", Death::BeforeRunning, How::KillAll, false},
        {"target died while waiting", Death::BeforeWaiting, How::Complete, false},
        {"target dies as it starts", Death::InStart, How::Complete, false},
        {"target dies on the last value", Death::InFinalApply, How::Complete, false},
        {"target dies on the last value, on time", Death::InFinalApply, How::Update, false},
        {"living target", Death::None, How::Complete, true},
        {"living target, by key", Death::None, How::KillTarget, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        p.value = 2.0f;
        // A yoyo run twice ends where it began: the start value read again mid-way would show.
        TweenDesc desc = p.To(10.0f, 1.0f);
        desc.loops = 2;
        desc.loopMode = LoopMode::Yoyo;
        desc.target = 9;
        // The 5 s delay outlasts the 30 frames run below, so the start hook can only be reached
        // through the completing call.
        if (c.death == Death::BeforeWaiting || c.death == Death::InStart) desc.delay = 5.0f;
        if (c.death == Death::InStart) desc.onStart = [&, start = desc.onStart] { start(), p.alive = false; };
        if (c.death == Death::InFinalApply)
            desc.apply = [&, apply = desc.apply](float e) {
                apply(e);
                // The yoyo leaves 2 and gets back to exactly 2 on its last value. Requiring more
                // than one write keeps the very first one from counting as that return.
                if (p.value == 2.0f && p.sets > 1) p.alive = false;
            };
        const TweenId id = engine.Start(std::move(desc));
        // A running tween is now at 2 + 8 * 0.5 = 6, so a start value read again from here on
        // would make it end at 6 instead of 2.
        Frames(30); // halfway out
        const float mid = p.value;
        const int sets = p.sets;
        if (c.death == Death::BeforeRunning || c.death == Death::BeforeWaiting) p.alive = false;
        switch (c.how) {
        case How::Update:
            // Two loops of 1 s need 120 frames in all and 30 are done, so this leaves a margin of
            // 30.
            Frames(120);
            break;
        case How::Complete:
            EXPECT_TRUE(engine.Complete(id));
            break;
        case How::KillTarget:
            EXPECT_EQ(engine.KillTarget(9, true), 1);
            break;
        case How::KillAll:
            engine.KillAll(true);
            break;
        }
        EXPECT_FALSE(engine.IsActive(id));
        EXPECT_EQ(p.completions, c.completes ? 1 : 0);
        EXPECT_LE(p.starts, 1);
        // A target that dies during the last write has already received the value 2; only its
        // completion is left out.
        if (c.completes || c.death == Death::InFinalApply) {
            EXPECT_EQ(p.value, 2.0f); // back at the start it read once
        } else {
            EXPECT_EQ(p.value, mid);
            // The write count catches a late write that happens to leave the value unchanged.
            EXPECT_EQ(p.sets, sets);
        }
        Frames(60);
        EXPECT_EQ(p.completions, c.completes ? 1 : 0);
    }
}

// Ended tweens' slots wait until no callback is running before new tweens may take them, so a
// tween started from a callback runs at the normal speed and nobody's update is skipped. Rows say
// which callback ends a tween and starts the next.
TEST_F(TweenEngineTest, SlotsEndedInACallbackAreNotReusedUnderIt) {
    enum class From { Completion, ApplyKillsNeighbour, CompleteCall, KillTargetCall };
    struct Case {
        const char* name;
        From from;
    };
    for (Case c : {Case{"completion starts the next", From::Completion},
                   Case{"apply kills a neighbour and starts one", From::ApplyKillsNeighbour},
                   Case{"Complete's completion starts the next", From::CompleteCall},
                   Case{"KillTarget's completions start the next", From::KillTargetCall}}) {
        SCOPED_TRACE(c.name);
        TweenEngine tweens;
        Probe first, neighbour, after, next, next2;
        std::vector<TweenId> started;
        // Starts one tween on the given probe and records its id, so the size of the list tells
        // how often a callback got this far.
        auto startNext = [&](Probe& p) { started.push_back(tweens.Start(p.To(1.0f, 1.0f))); };
        TweenDesc a = first.To(1.0f, c.from == From::Completion ? FRAME : 1.0f);
        a.target = 4;
        TweenDesc b = neighbour.To(1.0f, 1.0f);
        b.target = 4;
        // Captured by reference in a's apply and assigned before the first update, so the kill
        // finds the right neighbour.
        TweenId bId;
        if (c.from == From::ApplyKillsNeighbour) {
            a.apply = [&, apply = a.apply](float e) {
                apply(e);
                // The empty check limits this to the first call. Both new tweens start right after
                // the kill, when the neighbour's slot, further along in this same update, would be
                // the tempting one to take.
                if (started.empty()) tweens.Kill(bId), startNext(next), startNext(next2);
            };
        } else {
            // Each completion has its own probe, so the speed of the two follow-up tweens can be
            // checked separately.
            a.onComplete = [&] { startNext(next); };
            b.onComplete = [&] { startNext(next2); };
        }
        const TweenId aId = tweens.Start(std::move(a));
        bId = tweens.Start(std::move(b));
        tweens.Start(after.To(1.0f, 1.0f));
        tweens.Update(FRAME, FRAME);
        if (c.from == From::CompleteCall) {
            tweens.Complete(aId);
            tweens.Complete(bId);
        }
        if (c.from == From::KillTargetCall) {
            EXPECT_EQ(tweens.KillTarget(4, true), 2);
        }
        // In the completion row only a, one frame long, has ended, so a single tween was started.
        // The other rows started two.
        ASSERT_EQ(started.size(), c.from == From::Completion ? 1u : 2u);
        const bool aEnded = c.from != From::ApplyKillsNeighbour, bEnded = c.from != From::Completion;
        EXPECT_EQ(tweens.IsActive(aId), !aEnded);
        EXPECT_EQ(tweens.IsActive(bId), !bEnded);
        for (int i = 0; i < 30; ++i) {
            tweens.Update(FRAME, FRAME);
            // Started tweens have moved frame by frame, never two steps in one update.
            EXPECT_NEAR(next.value, float(i + 1) / 60.0f, 1e-5f);
        }
        // One update before the loop and 30 in it make 31.
        EXPECT_EQ(after.sets, 31); // walked once in every update, none skipped
        EXPECT_NEAR(after.value, 31.0f / 60.0f, 1e-5f);
        if (started.size() == 2) {
            EXPECT_NEAR(next2.value, 0.5f, 1e-5f);
        }
        for (TweenId id : started)
            EXPECT_TRUE(tweens.IsActive(id));
        // Ids of the ended tweens stay null even though new tweens may now sit in their slots.
        EXPECT_FALSE(tweens.Kill(aEnded ? aId : bId));
        // Checked again because the kill above used an old id whose slot may now belong to one of
        // these tweens.
        for (TweenId id : started)
            EXPECT_TRUE(tweens.IsActive(id));
    }
}

} // namespace
} // namespace wag
