#pragma once
// How smoothly the window app played by itself, as the person watching saw it: the frames shown,
// the frame rate, and the longest time between two frames (a hitch).
#include <chrono>
#include <cstdio>
#include <string>

namespace wag {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // Call once a frame, when it begins.
    void Tick() {
        const Clock::time_point now = Clock::now();
        if (m_frames > 0) {
            const double gap = std::chrono::duration<double>(now - m_last).count();
            if (m_frames > SKIPPED && gap > m_longest) m_longest = gap;
        } else {
            m_first = now;
        }
        m_last = now;
        ++m_frames;
    }

    // "1693 frames in 28.5 s: 59.4 fps, longest frame 21.3 ms" (the first frames, which load the
    // first scenes, are left out of the longest).
    std::string Report() const {
        const double seconds = std::chrono::duration<double>(m_last - m_first).count();
        char text[128];
        std::snprintf(text, sizeof text, "%ld frames in %.1f s: %.1f fps, longest frame %.1f ms", m_frames,
                      seconds, seconds > 0 ? double(m_frames - 1) / seconds : 0.0, m_longest * 1000);
        return text;
    }

private:
    static constexpr long SKIPPED = 3;
    long m_frames = 0;
    Clock::time_point m_first, m_last;
    double m_longest = 0;
};

} // namespace wag
