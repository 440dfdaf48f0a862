#include "apps/window/FrameTimer.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace wag {

void FrameTimer::WaitForNextFrame(std::chrono::steady_clock::time_point frameStart, int fps) {
    if (fps <= 0) return;
    const auto due = frameStart + std::chrono::nanoseconds(1'000'000'000LL / fps);
    // Sleep most of the way, then yield: sleeps overshoot by a millisecond or so.
    const auto early = due - std::chrono::milliseconds(2);
    if (std::chrono::steady_clock::now() < early) std::this_thread::sleep_until(early);
    while (std::chrono::steady_clock::now() < due)
        std::this_thread::yield();
}

double FrameTimer::SecondsSinceProcessStart() {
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
