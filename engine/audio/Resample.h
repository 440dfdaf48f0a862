#pragma once
// Pitch by resampling: a sound played `pitch` times faster is the same sound with 1/pitch the frames.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wag {

// Linear interpolation over interleaved 16-bit frames of `channels` samples each.
std::vector<int16_t> ResamplePcm16(const int16_t* samples, size_t frameCount, int channels, double pitch);

} // namespace wag
