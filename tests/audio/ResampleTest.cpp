#include "engine/audio/Resample.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

TEST(Resample, PitchChangesFrameCountAndInterpolatesPerChannel) {
    // Stereo ramp: left counts up by 100, right counts down.
    std::vector<int16_t> in;
    for (int i = 0; i < 8; ++i) {
        in.push_back(int16_t(i * 100));
        in.push_back(int16_t(-i * 100));
    }
    const auto fast = ResamplePcm16(in.data(), 8, 2, 2.0);
    EXPECT_EQ(fast, (std::vector<int16_t>{0, 0, 200, -200, 400, -400, 600, -600}));

    const auto slow = ResamplePcm16(in.data(), 8, 2, 0.5);
    ASSERT_EQ(slow.size(), 32u);
    EXPECT_EQ(slow[2], 50); // halfway between frames 0 and 1
    EXPECT_EQ(slow[3], -50);
    EXPECT_EQ(slow[30], 700); // past the last frame: holds it
    EXPECT_EQ(slow[31], -700);

    EXPECT_TRUE(ResamplePcm16(in.data(), 0, 2, 1.5).empty());
}

} // namespace
} // namespace wag
