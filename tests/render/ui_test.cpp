/*
 * Draws UI quads into the GL fixture's target and checks single pixels read back from it. Each
 * test first fills the target, with a world draw or a clear, then hands DrawUi the canvas size and
 * a list of quads, and calls ReadPixels last. UI positions and image pixels both count from the
 * top-left corner with y down, so a quad's coordinates can be used directly to choose the pixel to
 * check.
 */
#include "GlFixture.h"

#include "engine/render/GpuMesh.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wag::test {
namespace {

class UiTest : public GlTest {};

TEST_F(UiTest, QuadDrawnAfterTheWorldCoversIt) {
    auto quad = GpuMesh::Create(MakeSpriteQuad({10, 10}));
    ASSERT_TRUE(quad);
    CameraParams cam;
    MaterialParams white{Color::White(), nullptr, nullptr, false, false};
    R().DrawWorld(cam, {}, {{quad.get(), 0, white, glm::translate(glm::mat4(1), glm::vec3(0, 0, 1))}});
    UiQuad panel = UiQuad::FromRect({SIZE / 4, SIZE / 4, SIZE / 2, SIZE / 2});
    panel.color = Color(1, 0, 0);
    UiQuad glass = UiQuad::FromRect({0, 0, SIZE / 4, SIZE / 4});
    glass.color = Color(0, 0, 0, 0.5f);
    R().DrawUi({SIZE, SIZE}, {panel, glass});
    const Image img = R().ReadPixels();
    EXPECT_EQ(glm::ivec3(img.At(SIZE / 2, SIZE / 2)), glm::ivec3(255, 0, 0));
    EXPECT_EQ(glm::ivec3(img.At(SIZE - 4, SIZE - 4)), glm::ivec3(255)) << "world visible outside the panel";
    // Half of white is left: 255 x (1 - 0.5) = 127.5, with a tolerance of 2 for rounding.
    EXPECT_NEAR(img.At(4, 4).r, 128, 2) << "half-transparent black over white";
}

TEST_F(UiTest, LaterQuadsDrawOverEarlierOnesAndClipRectsCut) {
    R().Clear(Color::Black());
    UiQuad under = UiQuad::FromRect({0, 0, SIZE, SIZE});
    under.color = Color(0, 0, 1);
    // Copies the full-size rectangle, so only the colour and the clip tell the two apart.
    UiQuad over = under;
    over.color = Color(0, 1, 0);
    over.clip = glm::vec4(0, 0, SIZE / 2, SIZE);         // left half only
    UiQuad last = UiQuad::FromRect({0, SIZE - 8, 8, 8}); // bottom-left corner, no clip
    last.color = Color(1, 1, 1);
    R().DrawUi({SIZE, SIZE}, {under, over, last});
    const Image img = R().ReadPixels();
    EXPECT_EQ(glm::ivec3(img.At(SIZE / 4, SIZE / 2)), glm::ivec3(0, 255, 0));
    EXPECT_EQ(glm::ivec3(img.At(3 * SIZE / 4, SIZE / 2)), glm::ivec3(0, 0, 255));
    EXPECT_EQ(glm::ivec3(img.At(2, SIZE - 2)), glm::ivec3(255));
}

TEST_F(UiTest, TexturesShowUprightAndUvRectsPickTheirPart) {
    // 2 x 2 picture, top row red | green, bottom row blue | white.
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto tex = Texture::FromPixels(2, 2, px);
    // The green sample below lands at u = v = 0.625, off the texel centre at 0.75, so linear
    // filtering would mix in the neighbouring colours.
    tex->SetFilter(TextureFilter::Nearest);
    R().Clear(Color::Black());
    UiQuad whole = UiQuad::FromRect({0, 0, SIZE / 2, SIZE / 2});
    whole.texture = tex.get();
    UiQuad greenOnly = UiQuad::FromRect({SIZE / 2, 0, SIZE / 2, SIZE / 2});
    greenOnly.texture = tex.get();
    greenOnly.uvRect = {0.5f, 0.5f, 0.5f, 0.5f}; // top-right texel (v up)
    // Same picture turned 90 degrees about the quad's top-left corner by a 2D transform.
    glm::mat3 turn(1);
    // glm matrices are filled by column, so a point (x, y) goes to (SIZE - y, SIZE / 2 + x). The
    // corner (0, 0) lands on (SIZE, SIZE / 2), and the picture fills the bottom-right quarter.
    turn[0] = {0, 1, 0};
    turn[1] = {-1, 0, 0};
    turn[2] = {SIZE, SIZE / 2, 1};
    UiQuad turned = UiQuad::FromRect({0, 0, SIZE / 2, SIZE / 2}, turn);
    turned.texture = tex.get();
    R().DrawUi({SIZE, SIZE}, {whole, greenOnly, turned});
    const Image img = R().ReadPixels();
    // Each quad is 4q wide and a texel of the whole picture 2q, so q and 3q are texel centres.
    const int q = SIZE / 8;
    EXPECT_EQ(glm::ivec3(img.At(q, q)), glm::ivec3(255, 0, 0));
    EXPECT_EQ(glm::ivec3(img.At(3 * q, q)), glm::ivec3(0, 255, 0));
    EXPECT_EQ(glm::ivec3(img.At(q, 3 * q)), glm::ivec3(0, 0, 255));
    EXPECT_EQ(glm::ivec3(img.At(5 * q, 3 * q)), glm::ivec3(0, 255, 0));
    // Turned: the picture's top-left (red) now sits at the top-right of its square.
    EXPECT_EQ(glm::ivec3(img.At(7 * q, 5 * q)), glm::ivec3(255, 0, 0));
    // Traced back through the turn, (5q, 7q) is (3q, 3q) in the picture, its white bottom-right
    // texel.
    EXPECT_EQ(glm::ivec3(img.At(5 * q, 7 * q)), glm::ivec3(255));
}

} // namespace
} // namespace wag::test
