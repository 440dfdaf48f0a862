// Nine-slice images: a sprite with a border is cut into nine, the corners keep their size in design
// units and the edges and middle stretch, so rounded panels take any size without squashing.
#include "UiPixelFixture.h"

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace wag::test {
namespace {

std::shared_ptr<Sprite> Picture(int w, int h, std::function<glm::u8vec4(int x, int y)> colour = {}) {
    Image img(w, h, {255, 255, 255, 255});
    if (colour)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.Set(x, y, colour(x, y));
    return std::make_shared<Sprite>(std::move(img));
}

struct SliceCase {
    std::string name;
    glm::vec2 size;   // design units (one pixel each on the headless screen)
    glm::vec4 border; // left, bottom, right, top in sprite pixels
    // Each cell's screen box {x0, y0, x1, y1} relative to the element's top-left, and its texture
    // area {u, v, width, height} with v up.
    std::vector<std::pair<glm::vec4, glm::vec4>> cells;
};

void PrintTo(const SliceCase& c, std::ostream* os) {
    *os << c.name;
}

class NineSlice : public UiTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(NineSlice, CutsTheSpriteIntoCellsWithCornersAtTheirOwnSize) {
    const SliceCase& c = GetParam();
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = MakeElement(canvas, "Panel", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, c.size);
    auto* image = o->AddComponent<UiImage>();
    image->SetSprite(Picture(32, 40));
    image->m_Border = c.border;
    o->AddComponent<CanvasGroup>()->m_Alpha = 0.5f; // every cell fades with its panel
    std::vector<UiQuad> quads;
    UiSystem::Of(e).CollectQuads(*canvas->GetComponent<Canvas>(), quads);

    const glm::vec4 r = o->GetComponent<RectTransform>()->ScreenRect();
    std::vector<std::pair<glm::vec4, glm::vec4>> cells;
    for (const UiQuad& q : quads) {
        // Corners are top-left, top-right, bottom-right, bottom-left on screen.
        const glm::vec4 box{q.corners[0].x - r.x, q.corners[0].y - r.y, q.corners[2].x - r.x,
                            q.corners[2].y - r.y};
        cells.emplace_back(box, q.uvRect);
        EXPECT_FLOAT_EQ(q.color.a, 0.5f);
    }
    ASSERT_EQ(cells.size(), c.cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(cells[i].first[k], c.cells[i].first[k], 1e-3) << "box " << k;
            EXPECT_NEAR(cells[i].second[k], c.cells[i].second[k], 1e-4) << "uv " << k;
        }
    }
}

// The sprite is 32 x 40. Cells go bottom row first, left to right.
INSTANTIATE_TEST_SUITE_P(
    Cases, NineSlice,
    ::testing::Values(
        SliceCase{"NoBorderDrawsItWhole", {200, 100}, {0, 0, 0, 0}, {{{0, 0, 200, 100}, {0, 0, 1, 1}}}},
        SliceCase{"NineCells",
                  {200, 100},
                  {8, 4, 12, 16},
                  {{{0, 96, 8, 100}, {0, 0, .25f, .1f}},
                   {{8, 96, 188, 100}, {.25f, 0, .375f, .1f}},
                   {{188, 96, 200, 100}, {.625f, 0, .375f, .1f}},
                   {{0, 16, 8, 96}, {0, .1f, .25f, .5f}},
                   {{8, 16, 188, 96}, {.25f, .1f, .375f, .5f}},
                   {{188, 16, 200, 96}, {.625f, .1f, .375f, .5f}},
                   {{0, 0, 8, 16}, {0, .6f, .25f, .4f}},
                   {{8, 0, 188, 16}, {.25f, .6f, .375f, .4f}},
                   {{188, 0, 200, 16}, {.625f, .6f, .375f, .4f}}}},
        // 10 wide for 16 of corners: all four shrink alike to 5, and the empty middle column goes.
        SliceCase{"SmallerThanItsCornersShrinksThemAlike",
                  {10, 40},
                  {8, 8, 8, 8},
                  {{{0, 35, 5, 40}, {0, 0, .25f, .2f}},
                   {{5, 35, 10, 40}, {.75f, 0, .25f, .2f}},
                   {{0, 5, 5, 35}, {0, .2f, .25f, .6f}},
                   {{5, 5, 10, 35}, {.75f, .2f, .25f, .6f}},
                   {{0, 0, 5, 5}, {0, .8f, .25f, .2f}},
                   {{5, 0, 10, 5}, {.75f, .8f, .25f, .2f}}}},
        SliceCase{"ShorterThanItsCornersShrinksThemAlike",
                  {40, 10},
                  {8, 8, 8, 8},
                  {{{0, 5, 5, 10}, {0, 0, .25f, .2f}},
                   {{5, 5, 35, 10}, {.25f, 0, .5f, .2f}},
                   {{35, 5, 40, 10}, {.75f, 0, .25f, .2f}},
                   {{0, 0, 5, 5}, {0, .8f, .25f, .2f}},
                   {{5, 0, 35, 5}, {.25f, .8f, .5f, .2f}},
                   {{35, 0, 40, 5}, {.75f, .8f, .25f, .2f}}}},
        SliceCase{"SidesOnlyStretchesTheMiddleBand",
                  {100, 60},
                  {8, 0, 8, 0},
                  {{{0, 0, 8, 60}, {0, 0, .25f, 1}},
                   {{8, 0, 92, 60}, {.25f, 0, .5f, 1}},
                   {{92, 0, 100, 60}, {.75f, 0, .25f, 1}}}}),
    [](const auto& p) { return p.param.name; });

// Drawn through the offscreen GL driver at one pixel per design unit. Skips where no GL context can
// be made.
class NineSlicePixels : public UiPixelFixture {};

TEST_F(NineSlicePixels, CornersKeepTheirPixelsAndTheirPlaces) {
    // 32 x 32 with 8-pixel corner blocks of four colours, cyan along the top edge, magenta along
    // the other edges and grey in the middle.
    const glm::u8vec4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255}, cyan{0, 255, 255, 255}, magenta{255, 0, 255, 255}, grey{128, 128, 128, 255};
    auto sprite = Picture(32, 32, [&](int x, int y) {
        const bool left = x < 8, right = x >= 24, top = y < 8, bottom = y >= 24;
        if (top && left) return red;
        if (top && right) return green;
        if (bottom && right) return blue;
        if (bottom && left) return yellow;
        if (top) return cyan;
        if (left || right || bottom) return magenta;
        return grey;
    });
    SceneObject* canvas = MakeCanvas();
    canvas->GetComponent<Canvas>()->m_ScaleWithScreen = false;
    SceneObject* o = MakeElement(canvas, "Panel", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {160, 120});
    auto* image = o->AddComponent<UiImage>();
    image->SetSprite(sprite);
    image->m_Border = {8, 8, 8, 8};

    s_renderer->Clear(Color::Black());
    e.RunFrame();
    const Image img = s_renderer->ReadPixels();
    const int x0 = (W - 160) / 2, y0 = (H - 120) / 2, x1 = x0 + 160, y1 = y0 + 120;
    auto at = [&](int x, int y) { return glm::ivec3(glm::u8vec3(img.At(x, y))); };
    auto near = [](glm::ivec3 got, glm::u8vec4 want) {
        return glm::all(glm::lessThanEqual(glm::abs(got - glm::ivec3(glm::u8vec3(want))), glm::ivec3(12)));
    };
    struct Probe {
        const char* where;
        int x, y;
        glm::u8vec4 colour;
    };
    const Probe probes[] = {
        {"top-left corner", x0 + 3, y0 + 3, red},
        {"top-right corner", x1 - 4, y0 + 3, green},
        {"bottom-right corner", x1 - 4, y1 - 4, blue},
        {"bottom-left corner", x0 + 3, y1 - 4, yellow},
        // Just past the 8-pixel corners: a stretched picture would still show the corner colours there.
        {"top edge beside the corner", x0 + 20, y0 + 3, cyan},
        {"left edge below the corner", x0 + 3, y0 + 20, magenta},
        {"bottom edge beside the corner", x1 - 20, y1 - 4, magenta},
        {"middle", (x0 + x1) / 2, (y0 + y1) / 2, grey},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(at(p.x, p.y), p.colour))
            << p.where << ": got " << at(p.x, p.y).r << "," << at(p.x, p.y).g << "," << at(p.x, p.y).b;
}

} // namespace
} // namespace wag::test
