#pragma once
// Frame pacing for the window app, and how long the process took to show its first frame.
#include <chrono>

namespace wag {

class FrameTimer {
public:
    // Sleeps out the rest of the frame begun at `frameStart` so frames come at `fps` (0: no wait).
    static void WaitForNextFrame(std::chrono::steady_clock::time_point frameStart, int fps);
    // Seconds since the kernel started this process (Linux); negative where it cannot tell.
    static double SecondsSinceProcessStart();
};

} // namespace wag
