/*
 * Draws small scenes, reads the image back and compares single pixels with values worked out
 * beforehand from geometry and blending. The drawing tests share one path: a mesh goes into
 * DrawItems with a material and a matrix, R().DrawWorld draws them for a camera and lights, and
 * R().ReadPixels returns the result. Items hold raw pointers, so the locals that own meshes and
 * textures must outlive the draw. The last test draws nothing.
 */
#include "GlFixture.h"

#include "engine/core/Log.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wag::test {
namespace {

class WorldTest : public GlTest {};

// Scales first, then moves, so p is not scaled: with p (0, 0, 4) and scale 2 the point (1, 0, 0)
// lands on (2, 0, 4).
glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), p), scale);
}

CameraParams BlackCamera() {
    CameraParams cam; // at the origin looking along +Z
    cam.clearColor = Color::Black();
    cam.fovY = 60;
    return cam;
}

TEST_F(WorldTest, LitSphereIsBrighterOnTheSideFacingTheLight) {
    auto sphere = GpuMesh::Create(UvSphere(1, 32, 16));
    ASSERT_TRUE(sphere);
    R().SetAmbient({0.05f, 0.05f, 0.05f, 1});
    DrawItem item{sphere.get(), 0, {}, At({0, 0, 4})};

    LightParams fromLeft; // travels towards +X: lights the sphere's left side (screen left)
    fromLeft.direction = {1, 0, 0.3f};
    LightParams spotLeft;
    spotLeft.kind = LightKind::Spot;
    spotLeft.position = {-2.5f, 0, 1.5f};
    spotLeft.direction = glm::vec3(0, 0, 4) - spotLeft.position;
    spotLeft.range = 8;
    spotLeft.spotAngle = 60;
    spotLeft.intensity = 1.5f;
    LightParams fromAbove;
    fromAbove.direction = {0, -1, 0.3f};

    struct Case {
        const char* name;
        LightParams light;
        glm::ivec2 lit, dark; // pixels on the sphere
    };
    // The sphere's outline has a radius of about 0.45 of the half image (tan of asin(1/4), over
    // tan 30), and SIZE / 8 is 0.25 of it, so both samples stay on the sphere.
    const int c = SIZE / 2, off = SIZE / 8;
    const Case cases[] = {
        {"directional from the left", fromLeft, {c - off, c}, {c + off, c}},
        {"spot from the left", spotLeft, {c - off, c}, {c + off, c}},
        {"directional from above", fromAbove, {c, c - off}, {c, c + off}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        R().DrawWorld(BlackCamera(), {k.light}, {item});
        const Image img = R().ReadPixels();
        const float lit = Brightness(img, k.lit.x, k.lit.y), dark = Brightness(img, k.dark.x, k.dark.y);
        EXPECT_GT(lit, dark + 40) << "lit " << lit << " dark " << dark;
        EXPECT_GT(dark, 0.5f * 255 * 0.05f - 1) << "ambient keeps the far side visible";
    }
}

TEST_F(WorldTest, CameraAxesFollowTheSceneConvention) {
    // +X shows on the right and +Y at the top for a camera looking along +Z; a turned camera
    // sees what lies along its own forward.
    auto quad = GpuMesh::Create(MakeSpriteQuad());
    ASSERT_TRUE(quad);
    MaterialParams red{Color(1, 0, 0), nullptr, nullptr, false, false};
    std::vector<DrawItem> items{{quad.get(), 0, red, At({1.2f, 0, 5})},
                                {quad.get(), 0, red, At({0, 1.2f, 5})}};
    R().DrawWorld(BlackCamera(), {}, items);
    Image img = R().ReadPixels();
    const int c = SIZE / 2, off = SIZE / 4;
    // SIZE / 4 is half way to the edge, x = 1.44 at depth 5, near enough to the centre at 1.2 to
    // fall on the quad. Smaller y is higher up in the image.
    EXPECT_GT(img.At(c + off, c).r, 200);
    EXPECT_LT(img.At(c - off, c).r, 20);
    EXPECT_GT(img.At(c, c - off).r, 200);
    EXPECT_LT(img.At(c, c + off).r, 20);

    CameraParams turned = BlackCamera();
    turned.position = {10, 0, 0};
    turned.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)); // +Z turned to -X
    // The quad gets the camera's own turn; left flat in the XY plane it would be seen edge on.
    const std::vector<DrawItem> ahead{
        {quad.get(), 0, red,
         At({5, 0, 0}) * glm::rotate(glm::mat4(1), glm::radians(-90.0f), glm::vec3(0, 1, 0))}};
    R().DrawWorld(turned, {}, ahead);
    img = R().ReadPixels();
    EXPECT_GT(img.At(c, c).r, 200);
}

TEST_F(WorldTest, PaintMaskIsLaidOverTheBaseByItsAlpha) {
    auto quad = GpuMesh::Create(MakeSpriteQuad({2, 2}));
    ASSERT_TRUE(quad);
    // 2 x 1 mask: left texel opaque green, right texel clear.
    const uint8_t px[8] = {0, 255, 0, 255, 255, 0, 0, 0};
    auto mask = Texture::FromPixels(2, 1, px);
    // With blending between texels the samples near the seam would mix both, and the exact
    // comparisons below would fail.
    mask->SetFilter(TextureFilter::Nearest);
    MaterialParams m{Color(0, 0, 1), nullptr, mask.get(), false, false};
    R().DrawWorld(BlackCamera(), {}, {{quad.get(), 0, m, At({0, 0, 2})}});
    const Image img = R().ReadPixels();
    const glm::u8vec4 left = img.At(SIZE / 2 - 10, SIZE / 2), right = img.At(SIZE / 2 + 10, SIZE / 2);
    EXPECT_EQ(glm::ivec3(left), glm::ivec3(0, 255, 0));
    EXPECT_EQ(glm::ivec3(right), glm::ivec3(0, 0, 255));

    // Updating the mask in place shows at once.
    const uint8_t none[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The material still holds the same pointer, so the new pixels have to arrive in the existing
    // texture. With alpha 0 throughout, the blue base shows.
    mask->Update(none);
    R().DrawWorld(BlackCamera(), {}, {{quad.get(), 0, m, At({0, 0, 2})}});
    EXPECT_EQ(glm::ivec3(R().ReadPixels().At(SIZE / 2 - 10, SIZE / 2)), glm::ivec3(0, 0, 255));
}

TEST_F(WorldTest, TransparentItemsBlendBackToFrontWhateverTheListOrder) {
    auto quad = GpuMesh::Create(MakeSpriteQuad({4, 4}));
    ASSERT_TRUE(quad);
    MaterialParams nearRed{Color(1, 0, 0, 0.5f), nullptr, nullptr, true, false};
    MaterialParams farBlue{Color(0, 0, 1, 0.5f), nullptr, nullptr, true, false};
    // Listed near first: drawn in list order the blue one would end on top.
    R().DrawWorld(BlackCamera(), {},
                  {{quad.get(), 0, nearRed, At({0, 0, 3})}, {quad.get(), 0, farBlue, At({0, 0, 6})}});
    // Blue first over black gives 0.5 * 255, about 128; red over that gives red 128 and halves
    // blue to 64. The wrong order would swap the two numbers.
    const glm::u8vec4 c = R().ReadPixels().At(SIZE / 2, SIZE / 2);
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.b, 64, 3);

    // An opaque item in front hides both, whatever its place in the list.
    MaterialParams white{Color::White(), nullptr, nullptr, false, false};
    R().DrawWorld(BlackCamera(), {},
                  {{quad.get(), 0, nearRed, At({0, 0, 3})}, {quad.get(), 0, white, At({0, 0, 2})}});
    EXPECT_EQ(glm::ivec3(R().ReadPixels().At(SIZE / 2, SIZE / 2)), glm::ivec3(255));
}

TEST_F(WorldTest, BillboardsFaceATurnedCamera) {
    CameraParams cam = BlackCamera();
    cam.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); // looking along +X
    R().DrawWorld(cam, {}, {});
    R().DrawBillboards(cam, nullptr, {{{4, 0, 0}, {1, 1}, 45, Color(1, 1, 0)}}, BlendMode::Additive);
    const Image img = R().ReadPixels();
    EXPECT_GT(img.At(SIZE / 2, SIZE / 2).r, 200);
    EXPECT_GT(img.At(SIZE / 2, SIZE / 2).g, 200);
    // Rotated 45 degrees: a diamond, so the square's corner area stays dark.
    const int half = int(float(SIZE) * 0.5f / (4 * std::tan(glm::radians(30.0f))) * 0.5f);
    // half is the half-width in pixels of a one-unit square at depth 4. The diamond covers |x| +
    // |y| up to 1.41 * half, while this point's sum is 2 * half - 4.
    EXPECT_LT(img.At(SIZE / 2 + half - 2, SIZE / 2 + half - 2).r, 20);
}

TEST_F(WorldTest, BadMeshIsRefusedWithAnError) {
    LogCapture log;
    MeshData bad;
    bad.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bad.normals = {{0, 0, 1}};
    bad.indices = {0, 1, 2};
    EXPECT_FALSE(GpuMesh::Create(bad));
    // Mends the normals, one per position, so that the index 7, past the last vertex 2, is the
    // sole reason left to refuse.
    bad.normals.assign(3, {0, 0, 1});
    bad.indices = {0, 1, 7};
    EXPECT_FALSE(GpuMesh::Create(bad));
    EXPECT_EQ(log.ErrorCount(), 2u);
}

} // namespace
} // namespace wag::test
