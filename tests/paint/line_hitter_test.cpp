/*
 * Paints along line segments, first on one surface and then on a list of them. Each case clears
 * the surface, shoots a segment through it and compares the return value, the version number and
 * one texel. A raycast over the same raised plane then pins down where the crossing lies. The
 * second test stacks two planes and shoots from either side to see whose counter grows.
 */
#include "engine/geom/Primitives.h"
#include "engine/paint/PaintSurface.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace wag {
namespace {

PaintSphere Brush() {
    PaintSphere s;
    s.radius = 0.2f;
    s.color = {0, 1, 0, 1};
    return s;
}

TEST(LineHitter, PaintsAtTheFirstCrossingOnlyWhenTheSegmentMeetsTheSurface) {
    PaintSurface surface(MakePlane({2, 2}), 64, 64);
    const glm::mat4 raised = glm::translate(glm::mat4(1), {0.5f, 0.25f, 0});
    struct Case {
        LineHitter line;
        bool hits;
        glm::ivec2 texel; // texel expected painted when it hits
    };
    // The plane's centre is at x = 0.5, so both hits land in column 32. World z = 0.5 is (0.5 + 1)
    // / 2 = 0.75 of its depth, row 48 of 64.
    const Case cases[] = {
        {{{0.5f, 1, 0}, {0.5f, -1, 0}}, true, {32, 32}},       // straight down through the middle
        {{{0.5f, -1, 0.5f}, {0.5f, 1, 0.5f}}, true, {32, 48}}, // from below, off centre
        {{{0.5f, 1, 0}, {0.5f, 0.5f, 0}}, false, {}},          // stops short
        {{{3, 1, 0}, {3, -1, 0}}, false, {}},                  // passes beside the plane
    };
    for (const Case& c : cases) {
        surface.Fill({0, 0, 0, 0});
        // Read after the Fill, so clearing the mask can't pass for a hit.
        const uint64_t before = surface.Version();
        EXPECT_EQ(surface.PaintAlongLine(c.line, Brush(), raised), c.hits);
        EXPECT_EQ(surface.Version() != before, c.hits);
        if (c.hits) {
            EXPECT_EQ(surface.Texel(c.texel.x, c.texel.y).g, 255);
        }
    }
    // t is the fraction of the segment: (1 - 0.25) / 2 = 0.375.
    const auto hit = surface.Raycast({0.5f, 1, 0}, {0.5f, -1, 0}, raised);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->t, 0.375f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
}

TEST(LineHitter, FirstOfSeveralSurfacesTakesThePaint) {
    PaintSurface low(MakePlane({2, 2}), 32, 32), high(MakePlane({2, 2}), 32, 32);
    // low comes first in the list, yet a shot from above must paint high: order along the segment
    // decides.
    const PaintTarget targets[] = {{&low, glm::mat4(1)}, {&high, glm::translate(glm::mat4(1), {0, 0.5f, 0})}};
    EXPECT_TRUE(PaintAlongLine({{0, 2, 0}, {0, -2, 0}}, Brush(), targets));
    EXPECT_GT(high.Counter().SetCount(1), 0u);
    EXPECT_EQ(low.Counter().SetCount(1), 0u);
    EXPECT_TRUE(PaintAlongLine({{0, -2, 0}, {0, 2, 0}}, Brush(), targets));
    EXPECT_GT(low.Counter().SetCount(1), 0u);
    EXPECT_FALSE(PaintAlongLine({{5, -2, 0}, {5, 2, 0}}, Brush(), targets));
}

} // namespace
} // namespace wag
