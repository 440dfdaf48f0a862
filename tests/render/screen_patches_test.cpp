// The rectangles a frame is drawn anew in: where a box shows, and joining them into a few.
#include "engine/render/ScreenPatches.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace wag::test {
namespace {

// Counts the pixels of r that lie in at least one of the rectangles. x and y are the first pixel,
// z and w one past the last, so an empty r gives 0. The break counts a pixel once even where
// rectangles overlap, which is why the result equals Area(r) exactly when r is fully covered.
long long Covered(const std::vector<PixelRect>& rects, const PixelRect& r) {
    long long n = 0;
    for (int y = r.y; y < r.w; ++y)
        for (int x = r.x; x < r.z; ++x)
            for (const PixelRect& p : rects)
                if (x >= p.x && x < p.z && y >= p.y && y < p.w) {
                    ++n;
                    break;
                }
    return n;
}

TEST(ScreenPatches, ABoxCoversWhereItShowsAndAllWhenItReachesBehindTheEye) {
    const glm::ivec2 size{100, 200};
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 0.5f, 0.1f, 100.0f);
    auto at = [&](glm::vec3 p) { return proj * glm::translate(glm::mat4(1), p); };
    // The near face is 4.5 away, where half the view height is 4.5 * tan 30 = 2.6. Its half unit
    // therefore reaches about 19 pixels each way from the centre (50, 100): some 1,500 pixels,
    // well below the 5,000 allowed.
    const PixelRect centre = ScreenRectOf(at({0, 0, -5}), glm::vec3(-0.5f), glm::vec3(0.5f), size, 0);
    EXPECT_LT(centre.x, 50);
    EXPECT_GT(centre.z, 50);
    EXPECT_LT(centre.y, 100);
    EXPECT_GT(centre.w, 100);
    EXPECT_LT(Area(centre), 100 * 200 / 4);
    // At z = -0.2 the box runs from -0.7 to 0.3, past the eye at 0, so the whole target is
    // expected.
    EXPECT_EQ(ScreenRectOf(at({0, 0, -0.2f}), glm::vec3(-0.5f), glm::vec3(0.5f), size),
              PixelRect(0, 0, 100, 200));
    EXPECT_TRUE(IsEmpty(ScreenRectOf(at({30, 0, -5}), glm::vec3(-0.5f), glm::vec3(0.5f), size)));
    // Padding widens it inside the target only.
    const PixelRect padded = ScreenRectOf(at({0, 0, -5}), glm::vec3(-0.5f), glm::vec3(0.5f), size, 3);
    EXPECT_EQ(padded, PixelRect(centre.x - 3, centre.y - 3, centre.z + 3, centre.w + 3));
}

TEST(ScreenPatches, JoinedRectanglesCoverAtLeastWhatTheyWereMadeOf) {
    struct Case {
        const char* what;
        std::vector<PixelRect> rects;
        size_t most, expected;
    };
    const Case cases[] = {
        {"overlapping ones become one", {{0, 0, 10, 10}, {5, 5, 20, 20}}, 4, 1},
        {"nearly touching ones become one", {{0, 0, 10, 10}, {14, 0, 20, 10}}, 4, 1},
        {"far apart ones stay apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, 4, 2},
        {"empty ones are dropped", {{0, 0, 0, 10}, {5, 5, 5, 5}}, 4, 0},
        {"at most the limit", {{0, 0, 5, 5}, {50, 0, 55, 5}, {100, 0, 105, 5}, {0, 50, 5, 55}}, 2, 2},
    };
    for (const Case& c : cases) {
        const std::vector<PixelRect> joined = JoinRects(c.rects, c.most);
        EXPECT_EQ(joined.size(), c.expected) << c.what;
        // Joining may add pixels but must lose none of any input, even when the limit forces
        // distant rectangles together.
        for (const PixelRect& r : c.rects)
            EXPECT_EQ(Covered(joined, r), Area(r)) << c.what;
    }
}

} // namespace
} // namespace wag::test
