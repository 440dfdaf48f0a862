/*
 * Records the time between calls of Tick and works out frame rates from it. Events only store time
 * windows, some reaching past the moment of the event, and Report matches frames to them
 * afterwards through Within. Entry k of m_starts and of m_gaps belongs to the same frame, so both
 * must grow together.
 */
#include "apps/autoplay/FrameStats.h"

#include "engine/core/Events.h"

#include <cstdio>

namespace wag {

FrameStats::FrameStats() {
    m_listener = Events::AddListener([this](std::string_view kind, const Json& fields) {
        // Before the first Tick there is no start to measure from.
        if (m_frames == 0) return;
        const double now = Since(Clock::now());
        if (kind == "coins") m_coins.emplace_back(now, now + COIN_SHOWER_SECONDS);
        if (kind == "item_received") m_items.emplace_back(now - ITEM_BEFORE, now + ITEM_AFTER);
        // The task's length is in game time, which runs with the frames here.
        if (kind == "autoplay_task") m_tools.emplace_back(now - fields.value("game_time", 0.0), now);
    });
}

FrameStats::~FrameStats() {
    Events::RemoveListener(m_listener);
}

void FrameStats::Tick() {
    const Clock::time_point now = Clock::now();
    if (m_frames > 0) {
        const double gap = std::chrono::duration<double>(now - m_last).count();
        // The first three gaps are left out of the longest and of the sections, but still count in
        // the total frames and seconds.
        if (m_frames > SKIPPED) {
            if (gap > m_longest) m_longest = gap;
            m_starts.push_back(Since(m_last));
            m_gaps.push_back(gap);
        }
    } else {
        m_first = now;
    }
    m_last = now;
    ++m_frames;
}

FrameStats::Figures FrameStats::Within(const std::vector<std::pair<double, double>>& windows) const {
    Figures f;
    for (size_t k = 0; k < m_starts.size(); ++k) {
        bool inside = false;
        // A frame in two overlapping windows is counted once.
        for (const auto& [from, to] : windows)
            inside = inside || (m_starts[k] >= from && m_starts[k] <= to);
        if (!inside) continue;
        ++f.frames;
        f.seconds += m_gaps[k];
        if (m_gaps[k] > f.longest) f.longest = m_gaps[k];
    }
    return f;
}

std::string FrameStats::Report() const {
    const double seconds = std::chrono::duration<double>(m_last - m_first).count();
    char text[160];
    // n ticks enclose n - 1 gaps: 61 ticks over one second are 60 fps.
    std::snprintf(text, sizeof text, "%ld frames in %.1f s: %.1f fps, longest frame %.1f ms", m_frames,
                  seconds, seconds > 0 ? double(m_frames - 1) / seconds : 0.0, m_longest * 1000);
    std::string out = text;
    for (const auto& [name, windows] : {std::pair{"coin showers", &m_coins}, std::pair{"new items", &m_items},
                                        std::pair{"tools in use", &m_tools}}) {
        const Figures f = Within(*windows);
        // Without frames the rate below would divide by zero.
        if (f.frames == 0) continue;
        std::snprintf(text, sizeof text, "; %s: %ld frames, %.1f fps, longest frame %.1f ms", name, f.frames,
                      double(f.frames) / f.seconds, f.longest * 1000);
        out += text;
    }
    return out;
}

} // namespace wag
