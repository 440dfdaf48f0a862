#include "apps/window/FrameTimer.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace wag {

FrameTimer::TimePoint FrameTimer::NextDue(TimePoint frameStart, TimePoint previousDue,
                                          std::chrono::nanoseconds period) {
    if (previousDue != TimePoint{} && frameStart - previousDue < period && previousDue - frameStart < period)
        return previousDue + period;
    return frameStart + period;
}

void FrameTimer::WaitForNextFrame(TimePoint frameStart, int fps) {
    if (fps <= 0) return;
    // Plain sleeping: spinning out the last milliseconds took a core from the software renderer,
    // and the beat absorbs the sleep's overshoot anyway. One window, one frame loop: one beat.
    static TimePoint s_due{};
    s_due = NextDue(frameStart, s_due, std::chrono::nanoseconds(1'000'000'000LL / fps));
    std::this_thread::sleep_until(s_due);
}

double FrameTimer::SecondsSinceProcessStart() {
    // A launcher that wants better than the kernel's 10 ms ticks stamps the launch itself, as
    // seconds since 1970 (bash: WAGWELL_LAUNCH_TIME=$EPOCHREALTIME).
    if (const char* stamp = std::getenv("WAGWELL_LAUNCH_TIME")) {
        char* end = nullptr;
        const double whole = double(std::strtoll(stamp, &end, 10));
        double fraction = 0;
        if (*end == '.' || *end == ',') // the shell writes its locale's decimal mark
            for (double scale = 0.1; *++end >= '0' && *end <= '9'; scale *= 0.1)
                fraction += (*end - '0') * scale;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return double(now.tv_sec) - whole + double(now.tv_nsec) * 1e-9 - fraction;
    }
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot.
    std::ifstream f("/proc/self/stat");
    if (!f) return -1;
    const std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    size_t pos = close + 2;
    for (int field = 3; field < 22 && pos != std::string::npos; ++field) {
        pos = stat.find(' ', pos);
        if (pos != std::string::npos) ++pos;
    }
    if (pos == std::string::npos) return -1;
    const double startTicks = std::stod(stat.substr(pos, stat.find(' ', pos) - pos));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

} // namespace wag
