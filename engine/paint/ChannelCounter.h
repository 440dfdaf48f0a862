#pragma once
// Per-channel texel counts of a paint mask: how many texels there are and how many have each of
// red, green, blue and alpha "set" (above a threshold). Kept up to date as texels change.
#include <array>
#include <cstddef>
#include <cstdint>

namespace wag {

class ChannelCounter {
public:
    // A channel is set when its value is above `threshold` x 255.
    explicit ChannelCounter(float threshold = 0.5f);

    void Clear();
    void Add(const uint8_t* rgba);
    void Remove(const uint8_t* rgba);
    // Moves one texel's contribution from its old value to its new one.
    void Change(const uint8_t* before, const uint8_t* after);

    uint32_t Total() const { return m_total; }
    // Set texels of channel 0 red, 1 green, 2 blue, 3 alpha; 0 for any other channel.
    uint32_t SetCount(int channel) const;
    // Share of texels with the channel set (or not set, with `inverse`); 0 when nothing is counted.
    float Ratio(int channel, bool inverse = false) const;
    float Threshold() const { return m_threshold; }

    // Adds another counter's figures, for a share measured over several surfaces.
    ChannelCounter& operator+=(const ChannelCounter& other);

private:
    float m_threshold;
    std::array<bool, 256> m_isSet{};
    uint32_t m_total = 0;
    std::array<uint32_t, 4> m_set{};
};

} // namespace wag
