/*
 * Checks how anchors, pivot, position and size in design units become screen pixels, and how edits
 * made from the screen side come back as units. The fixture tests build a canvas and elements,
 * then compare what RectTransform or the screen's locators report with figures worked out by hand.
 * Anchored positions count y upwards from the anchor, while screen rects and points count y
 * downwards from the top-left, so expected values often flip y. Screen size and the canvas's match
 * value set the scale, so both must be in place before a rect is read.
 */
#include "UiFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace wag::test {
namespace {

// Compares all four rect components to within 0.01 pixel and prints both rects on failure. The
// arguments are pasted in several times, so pass expressions without side effects; a bare braced
// list would be split at its commas, hence the spelled-out glm::vec4 at the call sites.
#define EXPECT_RECT(actual, expected)                                                                        \
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 0.01f)))                                        \
        << "got " << actual.x << "," << actual.y << " " << actual.z << "x" << actual.w << " want "           \
        << expected.x << "," << expected.y << " " << expected.z << "x" << expected.w

using LayoutTest = UiTest;

TEST(CanvasScale, MatchesWidthHeightOrBlend) {
    // Against this reference a 1280 x 1136 screen has a width ratio of 2 and a height ratio of 1,
    // so match 0 must give 2 and match 1 must give 1.
    const glm::vec2 ref{640, 1136};
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({640, 1136}, ref, 0), 1);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1280, 1136}, ref, 0), 2);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1280, 1136}, ref, 1), 1);
    // Half-way between the two ratios in log space: sqrt(2 * 1).
    EXPECT_NEAR(Canvas::ScaleFactorFor({1280, 1136}, ref, 0.5f), std::sqrt(2.0f), 1e-5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 2340}, ref, 0), 1080.0f / 640.0f);
}

// Each case: a screen, a match, one element under the canvas, and its expected screen rect.
TEST_F(LayoutTest, AnchorsPivotAndOffsetsGiveScreenRects) {
    struct Case {
        const char* what;
        glm::ivec2 screenPx;
        float match;
        // Position and size are in design units. Where the anchors are apart, size is added to the
        // span between them: 640 wide with a size of -20 gives 620.
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec4 expected; // x, y from the top-left, width, height in pixels
    };
    // The second case has scale 1280 / 640 = 2, so position (10, 20) and size (100, 50) become
    // (20, 40) and (200, 100) pixels; the top edge is then 1136 - 40 - 100 = 996. The phone case
    // scales by 1080 / 640 = 1.6875, which turns 320 x 80 into 540 x 135 and the 100-unit drop
    // into 168.75.
    const Case cases[] = {
        {"centred on the reference screen",
         {640, 1136},
         0,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {270, 543, 100, 50}},
        {"bottom-left, twice as wide, match width",
         {1280, 1136},
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {20, 1136 - 140, 200, 100}},
        {"bottom-left, twice as wide, match height",
         {1280, 1136},
         1,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {10, 1136 - 70, 100, 50}},
        {"top-right corner, pivot top-right",
         {1280, 2272},
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1280 - 220, 20, 200, 100}},
        {"stretched across the bottom, 40 high",
         {640, 1136},
         0,
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 0},
         {-20, 40},
         {10, 1136 - 40, 620, 40}},
        {"phone screen, match width",
         {1080, 2340},
         0,
         {.5f, 1},
         {.5f, 1},
         {.5f, 1},
         {0, -100},
         {320, 80},
         {540 - 270, 168.75f, 540, 135}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen().sizePx = c.screenPx;
        SceneObject* canvas = MakeCanvas();
        // The match changes after the canvas exists and no frame runs before the rect is read, so
        // ScreenRect has to work from the current field values.
        canvas->GetComponent<Canvas>()->m_MatchWidthOrHeight = c.match;
        SceneObject* el = MakeElement(canvas, "El", c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        const glm::vec4 r = el->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_RECT(r, c.expected);
        e.Destroy(canvas);
        Frames(1);
    }
}

TEST_F(LayoutTest, ShieldOverhangsItsCanvasAndOffsetsKeepTheOtherCorner) {
    screen().sizePx = {1280, 2272}; // scale 2
    SceneObject* canvas = MakeCanvas();
    auto* shield = MakeElement(canvas, "Shield", {0, 0}, {0, 0}, {.5f, .5f}, {0, 0}, {0, 0})
                       ->GetComponent<RectTransform>();
    shield->m_AnchorMin = {0, 0};
    shield->m_AnchorMax = {1, 1};
    shield->SetOffsetMax({2, 2});
    shield->SetOffsetMin({-2, -2});
    // Two units of overhang are 4 pixels at scale 2, on both sides: 1280 + 8 wide and 2272 + 8
    // high.
    EXPECT_RECT(shield->ScreenRect(), glm::vec4(-4, -4, 1288, 2280));
    EXPECT_EQ(shield->OffsetMax(), glm::vec2(2, 2));

    // Moving the left edge only: the right edge stays put.
    auto* box = MakeElement(canvas, "Box", {0, 0}, {0, 0}, {0.25f, 0.75f}, {100, 100}, {200, 100})
                    ->GetComponent<RectTransform>();
    // With pivot x 0.25 the 200-wide box runs from 100 - 50 = 50 to 250. Moving the left edge to
    // 20 must therefore give a width of 230, with position and size changing together.
    const glm::vec2 maxBefore = box->OffsetMax();
    box->SetOffsetMin({20, box->OffsetMin().y});
    EXPECT_EQ(box->OffsetMax(), maxBefore);
    EXPECT_EQ(box->OffsetMin().x, 20);
    EXPECT_NEAR(box->Size().x, maxBefore.x - 20, 1e-4f);
}

TEST_F(LayoutTest, ChildrenLayOutInsideScaledAndRotatedParents) {
    SceneObject* canvas = MakeCanvas();
    // A 200 x 100 panel whose top-right corner sits 10 units in from the screen's.
    SceneObject* panel = MakeElement(canvas, "Panel", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    SceneObject* lower = MakeElement(panel, "LowerHalf", {0, 0}, {1, 0.5f}, {.5f, .5f}, {0, 0}, {0, 0});
    // The panel covers x 430 to 630 and y 10 to 110, so its lower half starts at y 60.
    EXPECT_RECT(lower->GetComponent<RectTransform>()->ScreenRect(), glm::vec4(430, 60, 200, 50));

    // Scaling the panel by 2 about its pivot (its top-right corner) doubles the child towards the left.
    panel->GetTransform().SetLocalScale({2, 2, 1});
    // The pivot stays at (630, 10), so the panel now covers x 230 to 630 and y 10 to 210, and its
    // lower half starts at y 110.
    EXPECT_RECT(lower->GetComponent<RectTransform>()->ScreenRect(), glm::vec4(230, 110, 400, 100));

    // A quarter turn about the pivot swaps its width and height on screen.
    panel->GetTransform().SetLocalScale({1, 1, 1});
    panel->GetTransform().SetLocalEulerAngles({0, 0, 90});
    const glm::vec4 turned = panel->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(turned.z, 100, 0.01f);
    EXPECT_NEAR(turned.w, 200, 0.01f);
}

TEST_F(LayoutTest, ScreenPositionMovesTheAnchoredPosition) {
    screen().sizePx = {1280, 2272};
    SceneObject* canvas = MakeCanvas();
    SceneObject* holder = MakeElement(canvas, "Holder", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {100, 100});
    auto* coin = MakeElement(holder, "Coin", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10})
                     ->GetComponent<RectTransform>();
    // Takes screen pixels and must write back the anchored position, undoing both the canvas scale
    // and the holder's own placement.
    coin->SetScreenPosition({640, 1136});
    EXPECT_NEAR(glm::distance(coin->ScreenPosition(), glm::vec2(640, 1136)), 0, 1e-3f);
    // Design units are half pixels here, y up: the holder's centre is at (100, 100) units.
    EXPECT_NEAR(glm::distance(coin->m_AnchoredPosition, glm::vec2(320 - 100, 568 - 100)), 0, 1e-3f);
    // Local positions count from the holder's pivot, its lower-left corner.
    EXPECT_NEAR(glm::distance(coin->LocalPosition(), coin->m_AnchoredPosition + glm::vec2(50, 50)), 0, 1e-3f);
}

TEST_F(LayoutTest, LocatorFindsElementsByName) {
    // A world locator that came first (cameras place objects by their transform's origin).
    screen().locators.push_back([](const SceneObject& o) -> std::optional<glm::vec2> {
        if (o.Name() == "Start") return glm::vec2(-1, -1);
        return std::nullopt;
    });
    SceneObject* canvas = MakeCanvas();
    MakeButton(canvas, "Start", nullptr, {100, -200});
    // Both the world locator and the canvas know a "Start"; the element's place must win. It is
    // (320 + 100, 568 + 200), as the offset of -200 points down.
    const auto at = screen().Locate(e, "Start");
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(glm::distance(*at, glm::vec2(420, 768)), 0, 1e-3f);
    EXPECT_FALSE(screen().Locate(e, "Nothing").has_value());
    SceneObject* start = canvas->FindChild("Start");
    start->SetActive(false);
    EXPECT_FALSE(screen().Locate(e, "Start").has_value()) << "searches find active objects only";
    EXPECT_EQ(screen().Locate(*start), glm::vec2(-1, -1)) << "an inactive element leaves it to the world";
}

} // namespace
} // namespace wag::test
