/*
 * Steps through the source `pitch` frames at a time and blends the two nearest frames, channel by
 * channel.
 */
#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace wag {

std::vector<int16_t> ResamplePcm16(const int16_t* samples, size_t frameCount, int channels, double pitch) {
    // Written as !(pitch > 0) so that NaN is turned away too.
    if (frameCount == 0 || channels <= 0 || !(pitch > 0)) return {};
    const auto ch = size_t(channels);
    // 100 frames become 50 at pitch 2 and 200 at pitch 0.5.
    const auto outFrames = std::max<size_t>(1, size_t(double(frameCount) / pitch));
    std::vector<int16_t> out(outFrames * ch);
    for (size_t i = 0; i < outFrames; ++i) {
        const double src = double(i) * pitch;
        const auto i0 = std::min(size_t(src), frameCount - 1);
        // Past the last frame there is nothing to blend with, so it is repeated.
        const auto i1 = std::min(i0 + 1, frameCount - 1);
        const double t = src - double(i0);
        for (size_t c = 0; c < ch; ++c) {
            const double a = samples[i0 * ch + c];
            const double b = samples[i1 * ch + c];
            out[i * ch + c] = int16_t(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

} // namespace wag
