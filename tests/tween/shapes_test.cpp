/*
 * Checks the shape functions for shaking, punching, jumping, path following and shortest-way
 * rotation. The first tests treat a shape as a plain function, sampled at chosen progress values
 * from 0 to 1 and compared with bounds or points worked out by hand. The last test wraps local
 * vectors in getters and setters, starts several tweens on one engine and steps it at 1/60 s, so
 * its checks depend on the running frame total. Random shapes draw from a seeded generator, which
 * makes every run repeatable.
 */
#include "engine/tween/Euler.h"
#include "engine/tween/Jump.h"
#include "engine/tween/Path.h"
#include "engine/tween/Punch.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/ValueTweens.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace wag {
namespace {

// The generator sits behind a shared_ptr so that copies of the returned callable advance one
// common sequence instead of each replaying it. Separate calls with equal seeds give independent
// generators with equal sequences.
Random01 Seeded(unsigned seed) {
    auto gen = std::make_shared<std::mt19937>(seed);
    return [gen] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*gen); };
}

// An eps of 0 demands exact equality, because EXPECT_NEAR passes only while the difference is at
// most eps.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Shake, StaysInsideItsStrengthOnItsAxesAndReturnsToZero) {
    struct Case {
        glm::vec3 strength;
        bool fadeOut;
    };
    // The zeros matter: on such an axis the bound below shrinks to the 1e-5 rounding slack, so a
    // shake leaking onto an unused axis fails.
    for (Case c : {Case{{0.0f, 0.1f, 0.1f}, true}, Case{{1.0f, 2.0f, 3.0f}, false},
                   Case{{0.0f, 0.0f, 5.0f}, true}, Case{{10.0f, 10.0f, 0.0f}, true}}) {
        SCOPED_TRACE(testing::Message() << c.strength.x << "," << c.strength.y << "," << c.strength.z);
        const Shake shake(
            0.5f, {.strength = c.strength, .vibrato = 20, .randomness = 90, .fadeOut = c.fadeOut}, Seeded(1));
        // 0.5 s at a vibrato of 20 gives 0.5 * 20 = 10 moves.
        EXPECT_EQ(shake.KeyCount(), 11u); // 10 moves plus the return
        ExpectNear(shake.Offset(0.0f), glm::vec3(0.0f), 0.0f);
        ExpectNear(shake.Offset(1.0f), glm::vec3(0.0f), 0.0f);
        float largest = 0.0f;
        for (int i = 0; i <= 100; ++i) {
            const glm::vec3 o = shake.Offset(float(i) / 100.0f);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(std::abs(o[axis]), c.strength[axis] + 1e-5f);
                largest = std::max(largest, std::abs(o[axis]));
            }
        }
        // Without this lower bound, a shake that returned zero throughout would pass the limits
        // above.
        EXPECT_GT(largest, 0.3f * std::max({c.strength.x, c.strength.y, c.strength.z})); // it really shakes
        if (c.fadeOut) {
            // The last swing is the smallest: within a tenth of the strength.
            const glm::vec3 late = shake.Offset(0.92f);
            // The limit compares vector lengths: for strength (10, 10, 0) it is 0.15 * 14.14,
            // about 2.12.
            EXPECT_LE(glm::length(late), 0.15f * glm::length(c.strength));
        }
    }
}

TEST(Shake, SameSeedSameShakeAndSnappingGivesWholeUnits) {
    const ShakeSettings settings{
        .strength = glm::vec3(10.0f), .vibrato = 10, .randomness = 40, .snapping = true};
    // Each shake gets its own generator, so a and b draw equal numbers without using up each
    // other's sequence, while c differs only in its seed.
    const Shake a(0.5f, settings, Seeded(9)), b(0.5f, settings, Seeded(9)), c(0.5f, settings, Seeded(10));
    bool differs = false;
    for (float t : {0.13f, 0.31f, 0.5f, 0.77f}) {
        const glm::vec3 o = a.Offset(t);
        EXPECT_EQ(o, b.Offset(t));
        EXPECT_EQ(o, glm::round(o));
        // One differing sample is enough, since snapped offsets from two seeds can coincide at a
        // single time.
        differs = differs || o != c.Offset(t);
    }
    EXPECT_TRUE(differs);
}

TEST(Punch, KicksOutSwingsBackAndSettlesAtZero) {
    const glm::vec3 punch(0.2f, 0.2f, 0.2f);
    for (float elasticity : {0.0f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        const PunchSettings s{.punch = punch, .vibrato = 10, .elasticity = elasticity};
        EXPECT_EQ(PunchOffset(0.0f, s, 0.5f), glm::vec3(0.0f));
        EXPECT_EQ(PunchOffset(1.0f, s, 0.5f), glm::vec3(0.0f));
        // 0.5 s at a vibrato of 10 makes five swings, so the first peak is due at 1/5 = 0.2.
        ExpectNear(PunchOffset(0.2f, s, 0.5f), punch); // the first of five swings peaks at the punch
        float lowest = 1.0f;
        for (int i = 0; i <= 200; ++i)
            lowest = std::min(lowest, PunchOffset(float(i) / 200.0f, s, 0.5f).x);
        // Elasticity decides whether the value passes its start on the way back: with 0 no sample
        // goes negative, with 1 it must dip beyond half the punch of 0.2 on the other side.
        if (elasticity == 0.0f)
            EXPECT_GE(lowest, 0.0f);
        else
            EXPECT_LT(lowest, -0.1f);
    }
    // No vibrato: one pulse out and back.
    const PunchSettings pulse{.punch = glm::vec3(0.25f), .vibrato = 0, .elasticity = 0.0f};
    ExpectNear(PunchOffset(0.5f, pulse, 1.0f), glm::vec3(0.25f));
    EXPECT_LT(PunchOffset(0.25f, pulse, 1.0f).x, 0.25f);
}

TEST(Jump, HopsAndLandsExactlyOnTheEnd) {
    // The end is higher than the start, so the hop height has to be added to a sloping line. At
    // 0.25 that line is at (1.75, 0.25, -1), which puts the first apex at (1.75, 2.25, -1).
    const glm::vec3 start(1.0f, 0.0f, -2.0f), end(4.0f, 1.0f, 2.0f);
    EXPECT_EQ(JumpPosition(0.0f, start, end, 2.0f, 2), start);
    EXPECT_EQ(JumpPosition(1.0f, start, end, 2.0f, 2), end);
    // Apex of each hop: halfway through it, power above the straight line.
    ExpectNear(JumpPosition(0.25f, start, end, 2.0f, 2), glm::mix(start, end, 0.25f) + glm::vec3(0, 2, 0));
    ExpectNear(JumpPosition(0.75f, start, end, 2.0f, 2), glm::mix(start, end, 0.75f) + glm::vec3(0, 2, 0));
    ExpectNear(JumpPosition(0.5f, start, end, 2.0f, 2), glm::mix(start, end, 0.5f)); // touches down between
}

TEST(Path, PassesEveryPointAndEndsOnTheLast) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {-1, 2, 3}};
    for (PathKind kind : {PathKind::Linear, PathKind::CatmullRom}) {
        SCOPED_TRACE(int(kind));
        const Path path(points, kind);
        for (size_t i = 0; i < points.size(); ++i)
            ExpectNear(path.Position(path.PointProgress(i)), points[i]);
        EXPECT_EQ(path.Position(1.0f), points.back());
        EXPECT_EQ(path.Position(0.0f), points.front());
        // Starting below 0 lets a first point at progress 0 pass the strict comparison. Strict
        // growth also means no two points share a progress value.
        float previous = -1.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_GT(path.PointProgress(i), previous);
            previous = path.PointProgress(i);
        }
    }
}

TEST(Path, MovesAtConstantSpeed) {
    // Segments of length 1 and 3: a quarter of the way is the first corner.
    const Path line({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, PathKind::Linear);
    EXPECT_FLOAT_EQ(line.Length(), 4.0f);
    ExpectNear(line.Position(0.25f), {1, 0, 0});
    // Half of the length of 4 is 2: one unit uses up the first segment and the other leads one
    // unit up the second.
    ExpectNear(line.Position(0.5f), {1, 1, 0});
    // A curve: equal steps of progress cover nearly equal distances.
    const Path curve({{0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {4, 2, 1}}, PathKind::CatmullRom, 32);
    // The chord between two samples is a little shorter than the curve it spans, hence the 2
    // percent tolerance.
    const float step = curve.Length() / 20.0f;
    for (int i = 0; i < 20; ++i) {
        const float d = glm::length(curve.Position(float(i + 1) / 20.0f) - curve.Position(float(i) / 20.0f));
        EXPECT_NEAR(d, step, 0.02f * step) << i;
    }
}

TEST(ShortestEuler, EachAxisTurnsTheShortWay) {
    struct Case {
        glm::vec3 from, to, expected;
    };
    // Results are relative to the start angle and may leave the 0 to 360 range. From 350 to 10
    // gives 370, a turn of +20 instead of -340; from 720 to 45 gives 765, which is 45 + 2 * 360.
    for (const Case& c : {
             Case{{0, 0, 0}, {90, -90, 180}, {90, -90, 180}},
             Case{{350, 10, 0}, {10, 350, 0}, {370, -10, 0}},
             Case{{0, 720, -170}, {270, 45, 170}, {-90, 765, -190}},
         }) {
        const glm::vec3 r = ShortestEuler(c.from, c.to);
        ExpectNear(r, c.expected);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(r[axis] - c.from[axis]), 180.0f);
            // Same orientation as asked for: whole turns only.
            const float turns = (r[axis] - c.to[axis]) / 360.0f;
            EXPECT_NEAR(turns, std::round(turns), 1e-5f);
        }
    }
}

// The shape tweens through the engine: start values read at start, exact landing.
TEST(ShapeTweens, RunOnTheEngineFromTheValueAtTheirStart) {
    TweenEngine engine;
    // hopper serves two tweens in turn, the jump and then the punch, so the second must pick up
    // where the first ended.
    glm::vec3 shaken(1, 2, 3), hopper(0.0f), walker(5, 0, 0);
    auto getter = [](glm::vec3& v) { return [&v] { return v; }; };
    auto setter = [](glm::vec3& v) { return [&v](const glm::vec3& x) { v = x; }; };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            engine.Update(1.0f / 60.0f, 1.0f / 60.0f);
    };

    TweenDesc shake = ShakeTween(getter(shaken), setter(shaken), 0.3f,
                                 {.strength = {0, 0.1f, 0.1f}, .vibrato = 10, .randomness = 90}, Seeded(4));
    shake.ease = Ease::Linear;
    engine.Start(std::move(shake));
    engine.Start(JumpTween(getter(hopper), setter(hopper), {2, 0, 0}, 1.0f, 1, 0.5f));
    TweenDesc walk =
        PathTween(getter(walker), setter(walker), {{5, 1, 0}, {6, 1, 0}}, PathKind::Linear, 1.0f);
    // The path waits until frame 30, so the write to walker after frame 6 falls inside the delay.
    walk.delay = 0.5f;
    walk.ease = Ease::Linear;
    engine.Start(std::move(walk));
    TweenDesc punch = PunchTween(getter(hopper), setter(hopper), 0.5f, {.punch = glm::vec3(1), .vibrato = 4});
    // The jump takes 1 s, so by 2 s it has landed and the punch reads (2, 0, 0) as its start.
    punch.delay = 2.0f;
    engine.Start(std::move(punch));

    frames(6);
    EXPECT_NE(shaken, glm::vec3(1, 2, 3));
    // Exact, because the shake has zero strength on x.
    EXPECT_EQ(shaken.x, 1.0f);
    walker = {0, 1, 0}; // moved before the path starts: the path begins here
    frames(54);
    EXPECT_EQ(shaken, glm::vec3(1, 2, 3));
    EXPECT_EQ(hopper, glm::vec3(2, 0, 0));
    // Frame 80 is 1.333 s; less the delay of 0.5 s, that is 0.833 s into the path.
    frames(20);
    ExpectNear(walker, {5, 1, 0}, 1e-3f); // path length 5 + 1: at 5/6 of the run, on the first point
    frames(50);
    EXPECT_NE(hopper, glm::vec3(2, 0, 0)); // the punch, started from where the jump landed
    // Frame 160 is 2.667 s, past the punch's end at 2.5 s and the path's at 1.5 s.
    frames(30);
    EXPECT_EQ(walker, glm::vec3(6, 1, 0));
    EXPECT_EQ(hopper, glm::vec3(2, 0, 0)); // punched and settled back
    EXPECT_EQ(engine.ActiveCount(), 0u);
}

} // namespace
} // namespace wag
