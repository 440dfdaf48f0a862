#include "engine/geom/Primitives.h"
#include "engine/paint/PaintSurface.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace wag {
namespace {

constexpr int SIZE = 64;
const glm::vec4 RED{1, 0, 0, 1};

// A sphere so large that inside the 2x2 plane its edge is a straight line at x = edge.
PaintSphere HalfSpace(float edge, glm::vec4 color = RED) {
    PaintSphere s;
    s.radius = 1000;
    s.center = {edge + s.radius, 0, 0};
    s.color = color;
    return s;
}

class PlanePaint : public ::testing::Test {
protected:
    PaintSurface surface{MakePlane({2, 2}), SIZE, SIZE};
};

TEST_F(PlanePaint, NothingPaintedCountsZero) {
    EXPECT_EQ(surface.CoveredTexels(), uint32_t(SIZE * SIZE));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(surface.Counter().SetCount(c), 0u);
    EXPECT_EQ(surface.Counter().Ratio(0), 0.0f);
    EXPECT_EQ(surface.Counter().Ratio(0, true), 1.0f);
    const uint64_t before = surface.Version();
    PaintSphere away;
    away.center = {0, 5, 0};
    EXPECT_FALSE(surface.Paint(away, glm::mat4(1)));
    EXPECT_EQ(surface.Version(), before);
}

TEST_F(PlanePaint, HalfCoveredAndOverlapsDoNotDouble) {
    const uint64_t before = surface.Version();
    EXPECT_TRUE(surface.Paint(HalfSpace(0), glm::mat4(1)));
    EXPECT_GT(surface.Version(), before);
    EXPECT_NEAR(surface.Counter().Ratio(0), 0.5f, 1.0f / SIZE);
    EXPECT_EQ(surface.Counter().SetCount(1), 0u); // green stays 0
    EXPECT_NEAR(surface.Counter().Ratio(3), 0.5f, 1.0f / SIZE);
    // The very same stroke again changes nothing; an overlapping one adds only the new part.
    const uint32_t half = surface.Counter().SetCount(0);
    EXPECT_FALSE(surface.Paint(HalfSpace(0), glm::mat4(1)));
    EXPECT_EQ(surface.Counter().SetCount(0), half);
    surface.Paint(HalfSpace(-0.5f), glm::mat4(1));
    EXPECT_NEAR(surface.Counter().Ratio(0), 0.75f, 1.0f / SIZE);
    // Painting clear takes texels back out of the count.
    surface.Paint(HalfSpace(0.5f, {0, 0, 0, 0}), glm::mat4(1));
    EXPECT_NEAR(surface.Counter().Ratio(0), 0.5f, 1.0f / SIZE);
    // The count is kept incrementally; it must match a recount of the mask.
    uint32_t recount = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            recount += surface.Texel(x, y).r > 127;
    EXPECT_EQ(surface.Counter().SetCount(0), recount);
}

TEST_F(PlanePaint, StrokesWorkInWorldSpaceUnderNonUniformScale) {
    // Stretched to 4 units along X and moved by -0.5: world x > 0 is object x > 0.25, which is
    // (1 - 0.25) / 2 of the plane.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), {-0.5f, 0, 0}), {2, 1, 1});
    surface.Paint(HalfSpace(0), model);
    EXPECT_NEAR(surface.Counter().Ratio(0), 0.375f, 1.0f / SIZE);
    // A small stroke: the ellipse it leaves in texels is half as wide in X as in Z.
    surface.Fill({0, 0, 0, 0});
    PaintSphere dot;
    dot.center = {-0.5f, 0, 0}; // the plane's middle, in world space
    dot.radius = 0.5f;
    dot.color = RED;
    surface.Paint(dot, model);
    int wide = 0, tall = 0;
    for (int i = 0; i < SIZE; ++i) {
        wide += surface.Texel(i, SIZE / 2).r > 127;
        tall += surface.Texel(SIZE / 2, i).r > 127;
    }
    EXPECT_NEAR(float(wide) / float(tall), 0.5f, 0.1f);
}

TEST_F(PlanePaint, OpacityBlendsTowardsTheColour) {
    PaintSphere soft = HalfSpace(-2);
    soft.opacity = 0.4f;
    surface.Paint(soft, glm::mat4(1));
    EXPECT_EQ(surface.Texel(5, 5), glm::u8vec4(102, 0, 0, 102));
    EXPECT_EQ(surface.Counter().SetCount(0), 0u); // 102 is below half
    surface.Paint(soft, glm::mat4(1));
    EXPECT_EQ(surface.Texel(5, 5), glm::u8vec4(163, 0, 0, 163));
    EXPECT_EQ(surface.Counter().SetCount(0), uint32_t(SIZE * SIZE));
}

TEST_F(PlanePaint, SurfaceUvBrushRevealsItsPattern) {
    auto stripes = std::make_shared<PaintBrush>();
    stripes->width = 2;
    stripes->height = 1;
    stripes->values = {0, 255}; // left half blank, right half full
    PaintSphere s = HalfSpace(-2);
    s.brush = stripes;
    s.mapping = BrushMapping::SurfaceUv;
    surface.Paint(s, glm::mat4(1));
    EXPECT_NEAR(surface.Counter().Ratio(0), 0.5f, 2.0f / SIZE);
    EXPECT_LT(surface.Texel(2, 30).r, 128);
    EXPECT_GT(surface.Texel(SIZE - 3, 30).r, 127);
}

TEST(PaintSurface, OnlyTexelsInsideTrianglesAreCounted) {
    MeshData quad = MakeQuad({1, 1});
    for (glm::vec2& uv : quad.uvs)
        uv *= 0.5f; // the quad uses the lower-left quarter of the mask
    PaintSurface surface(quad, SIZE, SIZE, {0, 0, 1, 1});
    EXPECT_EQ(surface.CoveredTexels(), uint32_t(SIZE * SIZE / 4));
    EXPECT_EQ(surface.Counter().SetCount(2), uint32_t(SIZE * SIZE / 4));
    EXPECT_EQ(surface.TakeDirtyRect().x1, SIZE); // the first fill is a full upload
    PaintSphere all;
    all.radius = 10;
    all.color = RED;
    surface.Paint(all, glm::mat4(1));
    EXPECT_EQ(surface.Counter().SetCount(0), uint32_t(SIZE * SIZE / 4));
    EXPECT_EQ(surface.Counter().SetCount(2), 0u);
    // The one-texel margin beside the island is painted too (for filtering), but not counted;
    // texels further away are never touched.
    EXPECT_EQ(surface.Texel(SIZE / 2, 3), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(surface.Texel(SIZE / 2 + 1, 3), glm::u8vec4(0, 0, 255, 255));
    const TexelRect dirty = surface.TakeDirtyRect();
    EXPECT_EQ(dirty.x1, SIZE / 2 + 1);
    EXPECT_TRUE(surface.TakeDirtyRect().Empty());
}

TEST(ChannelCounter, SumsRatiosAndEdgeCases) {
    ChannelCounter a, b;
    const uint8_t set[4] = {200, 0, 128, 127}, clear[4] = {0, 0, 0, 0};
    a.Add(set);
    a.Add(clear);
    b.Add(set);
    b.Add(set);
    a += b;
    EXPECT_EQ(a.Total(), 4u);
    EXPECT_FLOAT_EQ(a.Ratio(0), 0.75f);
    EXPECT_FLOAT_EQ(a.Ratio(0, true), 0.25f);
    EXPECT_FLOAT_EQ(a.Ratio(2), 0.75f); // 128 is above half of 255
    EXPECT_FLOAT_EQ(a.Ratio(3), 0.0f);  // 127 is not
    EXPECT_FLOAT_EQ(a.Ratio(7), 0.0f);
    EXPECT_FLOAT_EQ(ChannelCounter().Ratio(0), 0.0f);
}

} // namespace
} // namespace wag
