// The window app's frame pacer: frames keep to a fixed beat, so the time a sleep overshoots is not
// added to every frame (the rate would sag below the target), and a long stall starts a new beat
// instead of a burst of catch-up frames.
#include "apps/window/FrameTimer.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

using namespace std::chrono_literals;
using TimePoint = FrameTimer::TimePoint;

TEST(FrameTimer, FramesKeepToTheBeatUnlessTheyFallAWholeFrameOff) {
    const TimePoint t0 = TimePoint{} + 10s;
    const std::chrono::nanoseconds period = 16'666'667ns;
    struct Case {
        const char* name;
        TimePoint start, previousDue, due;
    };
    const Case cases[] = {
        {"first frame", t0, TimePoint{}, t0 + period},
        {"started on the beat", t0, t0, t0 + period},
        {"started late by a sleep's overshoot", t0 + 300us, t0, t0 + period},
        {"ran over by less than a frame", t0 + 15ms, t0, t0 + period},
        {"ran over by a whole frame: a new beat", t0 + 20ms, t0, t0 + 20ms + period},
        {"the beat far ahead (the rate went down)", t0, t0 + 40ms, t0 + period},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameTimer::NextDue(c.start, c.previousDue, period), c.due);
    }
}

TEST(FrameTimer, SixtyFramesWithLateWakeUpsStillTakeOneSecond) {
    const std::chrono::nanoseconds period = 16'666'667ns;
    TimePoint due{}, start = TimePoint{} + 1s;
    const TimePoint first = start;
    for (int frame = 0; frame < 60; ++frame) {
        due = FrameTimer::NextDue(start, due, period);
        start = due + 200us; // every sleep wakes a little late
    }
    EXPECT_EQ(due - first, 60 * period);
}

TEST(FrameTimer, TheLaunchStampGivesTheTimeSinceLaunch) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct Case {
        const char* name;
        std::string stamp;
    };
    const long earlier = long(now.tv_sec) - 2;
    const Case cases[] = {
        {"decimal point", std::to_string(earlier) + ".500000"},
        {"decimal comma", std::to_string(earlier) + ",500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("WAGWELL_LAUNCH_TIME", c.stamp.c_str(), 1);
        const double since = FrameTimer::SecondsSinceProcessStart();
        const double expected = double(now.tv_sec - earlier) - 0.5 + double(now.tv_nsec) * 1e-9;
        EXPECT_NEAR(since, expected, 0.1);
    }
    unsetenv("WAGWELL_LAUNCH_TIME");
    const double sinceStart = FrameTimer::SecondsSinceProcessStart();
    EXPECT_GE(sinceStart, 0);
    EXPECT_LT(sinceStart, 3600);
}

} // namespace
} // namespace wag
