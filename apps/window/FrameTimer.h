#pragma once
// Frame pacing for the window app, and how long the process took to show its first frame.
#include <chrono>

namespace wag {

class FrameTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Sleeps out the rest of the frame begun at `frameStart` so frames come at `fps` (0: no wait).
    static void WaitForNextFrame(TimePoint frameStart, int fps);
    // When the frame begun at `frameStart` is due, given when the one before it was (a default
    // TimePoint for none). Frames keep to a fixed beat, so the sleep's overshoot does not add up
    // frame after frame; a frame that started more than a whole period off the beat starts a new one.
    static TimePoint NextDue(TimePoint frameStart, TimePoint previousDue, std::chrono::nanoseconds period);
    // Seconds since the kernel started this process (Linux), or since WAGWELL_LAUNCH_TIME (seconds
    // since 1970) when the launcher set it; negative where it cannot tell.
    static double SecondsSinceProcessStart();
};

} // namespace wag
