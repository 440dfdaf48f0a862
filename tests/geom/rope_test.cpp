#include "MeshCheck.h"
#include "engine/geom/MeshCut.h"
#include "engine/geom/Rope.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

void Settle(Rope& rope, int frames) {
    for (int i = 0; i < frames; ++i)
        rope.Step(1.0f / 60.0f);
}

float MaxSpacingError(const Rope& rope) {
    float worst = 0;
    const auto& p = rope.Points();
    for (size_t i = 0; i + 1 < p.size(); ++i)
        worst = std::max(worst, std::abs(glm::length(p[i + 1] - p[i]) - rope.SegmentRestLength()));
    return worst / rope.SegmentRestLength();
}

TEST(Rope, GrowsUnderTheCursorFromTheAnchor) {
    Rope rope({0, 0, 0}, {0, -1, 0}, 10);
    ASSERT_FLOAT_EQ(rope.RestLength(), 1.0f);
    Settle(rope, 30);
    // Pressing for 1.5 s at 10 units per second, the way a pulled strand lengthens.
    for (int frame = 0; frame < 90; ++frame) {
        rope.SetLengthCursor(rope.RestLength() + 10.0f / 60.0f);
        rope.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(rope.RestLength(), 16.0f, 1e-3f);
    EXPECT_EQ(rope.SegmentCount(), 160);
    EXPECT_EQ(rope.Points().front(), glm::vec3(0)); // the anchor stays pinned
    Settle(rope, 600);
    EXPECT_LT(MaxSpacingError(rope), 0.05f);
    // Hanging straight down, the end sits about one rest length below the anchor.
    EXPECT_NEAR(rope.Points().back().y, -16.0f, 16.0f * 0.05f);

    rope.ChangeLength(-14.0f);
    EXPECT_NEAR(rope.RestLength(), 2.0f, 1e-3f);
    EXPECT_EQ(rope.SegmentCount(), 20);
    Settle(rope, 600);
    EXPECT_LT(MaxSpacingError(rope), 0.05f);
    EXPECT_NEAR(rope.Points().back().y, -2.0f, 0.1f);
}

TEST(Rope, PinnedEndsHoldAndShortLengthsStayPositive) {
    Rope rope({0, 0, 0}, {2, 0, 0}, 8, 3.0f);
    rope.PinEnd(true);
    Settle(rope, 300);
    EXPECT_EQ(rope.Points().back(), glm::vec3(2, 0, 0));
    // The slack sags under gravity between the two pins.
    EXPECT_LT(rope.Points()[4].y, -0.5f);
    rope.SetLengthCursor(-5.0f);
    EXPECT_GT(rope.RestLength(), 0.0f);
    EXPECT_EQ(rope.SegmentCount(), 1);
}

TEST(Rope, TubeIsClosed) {
    Rope rope({0, 0, 0}, {1, 0, 0}, 6);
    Settle(rope, 20);
    const MeshData tube = rope.BuildTube(0.05f, 8);
    EXPECT_EQ(test::ClosedProblems(tube), "");
    EXPECT_EQ(test::MisWoundTriangles(tube), 0);
    EXPECT_GT(MeshVolume(tube), 0);
}

} // namespace
} // namespace wag
