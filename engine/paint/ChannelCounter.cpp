/*
 * Keeps running totals so that a share can be read without rescanning the mask. Each of a texel's
 * four bytes is looked up in a 256-entry table built once from the threshold, and the answer is
 * added to or taken from that channel's count.
 */
#include "engine/paint/ChannelCounter.h"

namespace wag {

ChannelCounter::ChannelCounter(float threshold) : m_threshold(threshold) {
    // With a threshold of 0.5 the limit is 127.5, so byte 127 is not set and byte 128 is.
    for (int v = 0; v < 256; ++v)
        m_isSet[size_t(v)] = float(v) > threshold * 255.0f;
}

void ChannelCounter::Clear() {
    m_total = 0;
    m_set = {};
}

void ChannelCounter::Add(const uint8_t* rgba) {
    ++m_total;
    for (size_t c = 0; c < 4; ++c)
        m_set[c] += m_isSet[rgba[c]];
}

// The texel must have been added with these same set channels, since the unsigned counts would
// otherwise drift or wrap below zero.
void ChannelCounter::Remove(const uint8_t* rgba) {
    --m_total;
    for (size_t c = 0; c < 4; ++c)
        m_set[c] -= m_isSet[rgba[c]];
}

void ChannelCounter::Change(const uint8_t* before, const uint8_t* after) {
    // A channel that stops being set gives 0 - 1, which wraps to the largest uint32_t; adding that
    // wraps again and lowers the count by one.
    for (size_t c = 0; c < 4; ++c)
        m_set[c] += uint32_t(m_isSet[after[c]]) - uint32_t(m_isSet[before[c]]);
}

uint32_t ChannelCounter::SetCount(int channel) const {
    return channel >= 0 && channel < 4 ? m_set[size_t(channel)] : 0;
}

float ChannelCounter::Ratio(int channel, bool inverse) const {
    if (m_total == 0) return 0;
    uint32_t count = SetCount(channel);
    if (inverse) count = m_total - count;
    return float(count) / float(m_total);
}

ChannelCounter& ChannelCounter::operator+=(const ChannelCounter& other) {
    m_total += other.m_total;
    for (size_t c = 0; c < 4; ++c)
        m_set[c] += other.m_set[c];
    return *this;
}

} // namespace wag
