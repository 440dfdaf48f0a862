#pragma once
// How smoothly the window app played by itself, as the person watching saw it: the frames shown,
// the frame rate, and the longest time between two frames (a hitch); and the same for the home
// screen's busiest moments: the coin showers (from each "coins" event) and the new items growing in
// (around each "item_received"); and the tools in use, from each task's start to its end (each
// "autoplay_task" says how long it took).
#include <chrono>
#include <string>
#include <vector>

namespace wag {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;
    // The moments each section covers, around the event that marks it.
    static constexpr double COIN_SHOWER_SECONDS = 1.5;           // after "coins"
    static constexpr double ITEM_BEFORE = 2.5, ITEM_AFTER = 1.5; // around "item_received"

    FrameStats();
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Call once a frame, when it begins.
    void Tick();

    // "1693 frames in 28.5 s: 59.4 fps, longest frame 21.3 ms; coin showers: 270 frames, 59.8 fps,
    // longest frame 18.0 ms; new items: ...; tools in use: ..." (the first frames, which load the first
    // scenes, are left out of the longest; a section that never came is left out).
    std::string Report() const;

    struct Figures {
        long frames = 0;
        double seconds = 0, longest = 0;
    };
    // Over the frames that began within any of the windows [from, to] (seconds since the first frame).
    Figures Within(const std::vector<std::pair<double, double>>& windows) const;

private:
    static constexpr long SKIPPED = 3;
    double Since(Clock::time_point t) const { return std::chrono::duration<double>(t - m_first).count(); }

    int m_listener = 0;
    long m_frames = 0;
    Clock::time_point m_first, m_last;
    double m_longest = 0;
    std::vector<double> m_starts, m_gaps; // each frame's start (since the first) and its length
    std::vector<std::pair<double, double>> m_coins, m_items, m_tools;
};

} // namespace wag
