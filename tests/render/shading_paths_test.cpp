// The cheap paths the renderer takes where they cannot show: flat surfaces lit once per surface,
// UI quads cut to what shows or cleared instead of blended, opaque items near to far. Each draws
// what the full path would.
#include "GlFixture.h"

#include "engine/geom/Primitives.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/UiQuadCulling.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wag::test {
namespace {

class ShadingPaths : public GlTest {};

// The largest difference in any single channel, alpha included. The loop runs over a, so b must
// have at least as many bytes. One wrong pixel is enough to raise the result, where an average
// would hide it.
int MaxDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}

// The spread between the darkest and the brightest pixel, each taken as the mean of red, green and
// blue. A picture of one colour gives 0, so a large result shows that there was something to
// compare.
int BrightnessRange(const Image& img) {
    int lo = 255, hi = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        const int v = (img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2]) / 3;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return hi - lo;
}

// The camera looks along +z when pitch is 0, and a positive pitch in degrees turns it downwards.
// That is why the view from above the floor uses 25 and the one from below -25.
CameraParams Looking(glm::vec3 pos, float pitch) {
    CameraParams cam;
    cam.position = pos;
    cam.rotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    cam.fovY = 60;
    cam.clearColor = Color::Black();
    return cam;
}

TEST_F(ShadingPaths, AFlatSurfaceLooksTheSameLitOncePerSurface) {
    auto floor = GpuMesh::Create(MakePlane({8, 8}, 4));
    ASSERT_TRUE(floor);
    // If the mesh were not recognised as flat, the cases below would fail for a reason that has
    // nothing to do with lighting.
    ASSERT_TRUE(floor->Flat(0));
    // 2 x 2 checker, and a mask whose left half lays green over the surface.
    const uint8_t checker[16] = {255, 255, 255, 255, 90, 90, 90, 255, 90, 90, 90, 255, 255, 255, 255, 255};
    auto texture = Texture::FromPixels(2, 2, checker);
    const uint8_t maskPx[8] = {0, 200, 0, 255, 0, 0, 0, 0};
    auto mask = Texture::FromPixels(2, 1, maskPx);

    LightParams sun; // from behind the camera: its highlight bounces away
    sun.direction = {0.3f, -0.8f, 0.5f};
    LightParams ahead; // low and ahead: its highlight lands in view
    ahead.direction = {0, -0.5f, -0.87f};
    ahead.color = Color(1, 0.8f, 0.6f);
    LightParams spot;
    spot.kind = LightKind::Spot;
    spot.position = {0, 3, 1};
    spot.direction = {0, -1, 0};
    spot.range = 6;
    spot.spotAngle = 80;
    // Dark and far away, it changes no pixel but keeps an item off the flat path: the reference.
    LightParams reference = spot;
    reference.position = {0, 100, 0};
    reference.intensity = 0;

    // The last value is the specular strength. The other materials are copies that change one or
    // two things, so cases differ just in what their names say.
    MaterialParams matte{Color(0.8f, 0.6f, 0.4f), nullptr, nullptr, false, true, false, 0};
    MaterialParams glossy = matte;
    glossy.specular = 0.8f;
    MaterialParams faint = matte;
    faint.specular = 0.05f;
    MaterialParams textured = glossy;
    textured.texture = texture.get();
    MaterialParams masked = faint;
    masked.mask = mask.get();
    MaterialParams twoSided = glossy;
    twoSided.doubleSided = true;

    const CameraParams above = Looking({0, 1.5f, -3}, 25);
    const CameraParams below = Looking({0, -1.5f, -3}, -25);
    struct Case {
        const char* name;
        MaterialParams material;
        std::vector<LightParams> lights;
        CameraParams camera;
        // Whether the item is expected on the flat path. The spot light is the one case here that
        // keeps it off.
        bool flat;
        bool highlight; // shows a highlight, so the test would see one go missing
    };
    const Case cases[] = {
        {"matte", matte, {sun}, above, true, false},
        {"glossy, highlight in view", glossy, {ahead}, above, true, true},
        {"glossy, highlight out of view", glossy, {sun}, above, true, false},
        {"faint highlight, two coloured lights", faint, {sun, ahead}, above, true, false},
        {"textured, highlight in view", textured, {sun, ahead}, above, true, true},
        {"masked", masked, {sun, ahead}, above, true, false},
        {"double-sided, seen from below", twoSided, {sun, ahead}, below, true, false},
        {"lit by a spot light: the full path", glossy, {sun, spot}, above, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawItem item{floor.get(), 0, c.material, glm::mat4(1)};
        // Reset before each draw, so the counters read below belong to that one picture.
        R().ResetStats();
        R().DrawWorld(c.camera, c.lights, {item});
        // Read back now, because the reference is drawn next with the same renderer.
        const Image cheap = R().ReadPixels();
        // A highlight in a corner of the surface draws it in bands round it: more than one draw.
        EXPECT_EQ(R().FlatDraws() > 0, c.flat);
        if (c.flat) {
            EXPECT_EQ(R().FlatDraws(), R().DrawCalls());
        }
        std::vector<LightParams> full = c.lights;
        // The added light has intensity 0, so it changes the path taken and not the lighting.
        full.push_back(reference);
        R().ResetStats();
        R().DrawWorld(c.camera, full, {item});
        // Shows that the reference really took the full path. Otherwise the flat path could be
        // compared with itself and pass.
        EXPECT_EQ(R().FlatDraws(), 0u);
        // Two steps of 255 leave room for rounding between the two ways of computing the light.
        EXPECT_LE(MaxDifference(cheap, R().ReadPixels()), 2);
        if (c.highlight) {
            EXPECT_GT(BrightnessRange(cheap), 60);
        }
    }
}

TEST_F(ShadingPaths, BoxesGoFaceDirectionByDirectionAndLookTheSame) {
    // A box with a smooth ball on it in one sub-mesh, turned so three faces show.
    MeshData mesh = MakeBox({1, 1, 1});
    const MeshData ball = MakeSphere(0.4f, 12, 8);
    // Taken before the ball's vertices are appended. They land behind the box's, so each ball
    // index moves up by this much: with 24 box vertices, index 0 becomes 24.
    const uint32_t base = uint32_t(mesh.positions.size());
    // The box reaches up to 0.5 and the ball has radius 0.4, so a lift of 0.9 sets it on top.
    // Moving it leaves the normals as they are.
    for (const glm::vec3& p : ball.positions)
        mesh.positions.push_back(p + glm::vec3(0, 0.9f, 0));
    mesh.normals.insert(mesh.normals.end(), ball.normals.begin(), ball.normals.end());
    mesh.uvs.insert(mesh.uvs.end(), ball.uvs.begin(), ball.uvs.end());
    for (uint32_t i : ball.indices)
        mesh.indices.push_back(base + i);
    auto gpu = GpuMesh::Create(mesh);
    ASSERT_TRUE(gpu);
    // The mixed sub-mesh must be divided into face directions and a rest, or the draw counts below
    // mean nothing.
    ASSERT_TRUE(gpu->Split(0));
    // The turn about y is applied first and the move second, so the box spins in place. 0.6
    // radians brings two sides into view besides the top.
    const glm::mat4 model =
        glm::rotate(glm::translate(glm::mat4(1), glm::vec3(0, -0.3f, 1.5f)), 0.6f, glm::vec3(0, 1, 0));

    LightParams sun;
    sun.direction = {0.3f, -0.8f, 0.5f};
    LightParams side;
    side.direction = {-0.9f, -0.2f, 0.3f};
    side.color = Color(0.6f, 0.7f, 1);
    LightParams reference; // as in the flat-surface test: keeps everything on the full path
    reference.kind = LightKind::Spot;
    reference.position = {0, 100, 0};
    reference.intensity = 0;
    const MaterialParams glossy{Color(0.8f, 0.6f, 0.4f), nullptr, nullptr, false, true, false, 0.5f};
    MaterialParams twoSided = glossy;
    twoSided.doubleSided = true;
    struct Case {
        const char* name;
        MaterialParams material;
        size_t draws; // faces turned to the camera, and the ball
    };
    // One-sided: the top, two sides and the ball make 4. Double-sided: all six directions and the
    // ball make 7.
    const Case cases[] = {{"one-sided: the faces turned away are not sent", glossy, 4},
                          {"double-sided: every direction is drawn", twoSided, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawItem item{gpu.get(), 0, c.material, model};
        R().ResetStats();
        R().DrawWorld(Looking({0, 0.8f, -1.5f}, 20), {sun, side}, {item});
        const Image split = R().ReadPixels();
        EXPECT_EQ(R().DrawCalls(), c.draws);
        // The ball is the one draw that is not flat, as its normals change from point to point.
        EXPECT_EQ(R().FlatDraws(), c.draws - 1);
        R().ResetStats();
        R().DrawWorld(Looking({0, 0.8f, -1.5f}, 20), {sun, side, reference}, {item});
        // With the reference light present the sub-mesh goes out whole, in a single draw.
        EXPECT_EQ(R().DrawCalls(), 1u);
        EXPECT_LE(MaxDifference(split, R().ReadPixels()), 2);
        EXPECT_GT(BrightnessRange(split), 60);
    }
}

TEST_F(ShadingPaths, ALargeSurfaceWorksOutItsHighlightOnlyWhereItCanShow) {
    auto floor = GpuMesh::Create(MakePlane({8, 8}, 4));
    ASSERT_TRUE(floor);
    LightParams corner; // ahead and to the left: its highlight lands at the far right
    corner.direction = glm::normalize(glm::vec3(0.8f, -0.35f, -0.6f));
    LightParams otherCorner = corner; // and the mirror image: at the far left
    // Mirrored in x, so the highlight moves to the opposite side and the bands have to be laid out
    // the other way round.
    otherCorner.direction.x = -otherCorner.direction.x;
    LightParams behind; // low behind the camera: no highlight at all
    behind.direction = {0, -0.1f, 1};
    LightParams reference;
    reference.kind = LightKind::Spot;
    reference.position = {0, 100, 0};
    reference.intensity = 0;
    const MaterialParams glossy{Color(0.5f, 0.4f, 0.3f), nullptr, nullptr, false, true, false, 0.3f};
    struct Case {
        const char* name;
        LightParams light;
        bool banded; // drawn in bands round the highlight
    };
    const Case cases[] = {{"highlight in a corner", corner, true},
                          {"highlight in the other corner", otherCorner, true},
                          {"no highlight", behind, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawItem item{floor.get(), 0, glossy, glm::mat4(1)};
        R().ResetStats();
        R().DrawWorld(Looking({0, 1.5f, -3}, 25), {c.light}, {item});
        const Image cheap = R().ReadPixels();
        if (c.banded) {
            // A patch in the corner of a rectangle leaves two bands beside it, and one in the
            // middle leaves four. With the patch itself that makes 3 to 5 draws.
            EXPECT_GT(R().DrawCalls(), 2u);
            EXPECT_LE(R().DrawCalls(), 5u);
        } else {
            // With no highlight in view there is nothing to cut out, so the surface stays whole.
            EXPECT_EQ(R().DrawCalls(), 1u);
        }
        R().ResetStats();
        R().DrawWorld(Looking({0, 1.5f, -3}, 25), {c.light, reference}, {item});
        EXPECT_LE(MaxDifference(cheap, R().ReadPixels()), 2);
        if (c.banded) {
            // Without a visible highlight the comparison above would pass even if the bands had
            // left it out.
            EXPECT_GT(BrightnessRange(cheap), 40);
        }
    }
}

// What the world shader should give for a point of the floor y = 0: base * (ambient + diffuse)
// plus the highlight, pow(n.h, 32) times the specular strength.
glm::vec3 FloorShade(glm::vec3 p, glm::vec3 camera, glm::vec3 base, glm::vec3 ambient, glm::vec3 towards,
                     glm::vec3 light, float specular) {
    const glm::vec3 n(0, 1, 0), v = glm::normalize(camera - p);
    // Held at 0 for a light below the floor, which would otherwise take brightness away from the
    // ambient part.
    const float ndl = std::max(glm::dot(n, towards), 0.0f);
    const float nh = std::max(glm::dot(n, glm::normalize(towards + v)), 0.0f);
    // The last factor is 0 or 1 and drops the highlight when the light does not reach the upper
    // side. The power makes it fall off fast: nh of 0.98 still gives 0.52, while 0.9 gives 0.03.
    const glm::vec3 c =
        base * (ambient + light * ndl) + light * std::pow(nh, 32.0f) * specular * float(ndl >= 1e-4f);
    // Clamped before scaling because a pixel cannot be brighter than 255, and scaled so the result
    // compares directly with bytes read back.
    return glm::clamp(c, 0.0f, 1.0f) * 255.0f;
}

TEST_F(ShadingPaths, TheLightingMatchesItsFormulaOnBothPaths) {
    auto floor = GpuMesh::Create(MakePlane({8, 8}, 4));
    ASSERT_TRUE(floor);
    const glm::vec3 ambient(0.2f, 0.2f, 0.25f);
    // The renderer and FloorShade must be given the same ambient colour, or each row would be off
    // by a constant.
    R().SetAmbient({ambient.r, ambient.g, ambient.b, 1});
    const CameraParams cam = Looking({0, 1.5f, -3}, 25);
    LightParams ahead;
    ahead.direction = {0, -0.5f, -0.87f};
    ahead.color = Color(1, 0.8f, 0.6f);
    LightParams dark = ahead; // keeps the floor off the flat path, lighting nothing
    dark.kind = LightKind::Spot;
    dark.position = {0, 100, 0};
    dark.intensity = 0;
    const MaterialParams glossy{Color(0.5f, 0.4f, 0.3f), nullptr, nullptr, false, true, false, 0.6f};
    // Takes normalized device coordinates back to the world. The aspect is 1 because the target is
    // square.
    const glm::mat4 inverse = glm::inverse(cam.ProjectionMatrix(1) * cam.ViewMatrix());
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat path" : "full path");
        R().ResetStats();
        R().DrawWorld(cam, flat ? std::vector{ahead} : std::vector{ahead, dark},
                      {{floor.get(), 0, glossy, glm::mat4(1)}});
        EXPECT_EQ(R().FlatDraws(), flat ? 1u : 0u);
        const Image img = R().ReadPixels();
        // Down the middle column, across the highlight and its fall-off.
        for (int y = SIZE / 2; y < SIZE; y += 6) {
            // The half aims at the middle of the pixel. y is turned over because image rows count
            // downwards while device coordinates grow upwards.
            const glm::vec2 ndc((float(SIZE / 2) + 0.5f) / SIZE * 2 - 1, 1 - (float(y) + 0.5f) / SIZE * 2);
            // The same pixel on the near and on the far plane. Both need the division by w below
            // before they are points in the world.
            glm::vec4 a = inverse * glm::vec4(ndc, -1, 1), b = inverse * glm::vec4(ndc, 1, 1);
            const glm::vec3 from = glm::vec3(a) / a.w, to = glm::vec3(b) / b.w;
            // Walks from the near to the far point as far as y = 0. Going from y = 1.4 to y = -40,
            // that is 1.4 / 41.4 or about 0.034 of the way. The divisor is not zero, since these
            // rays all go down.
            const glm::vec3 p = from + (to - from) * (from.y / (from.y - to.y));
            // FloorShade wants the direction towards the light, so this is the light's own
            // direction negated. Its length is already close enough to 1 to be used without
            // normalizing.
            const glm::vec3 want = FloorShade(p, cam.position, {0.5f, 0.4f, 0.3f}, ambient, {0, 0.5f, 0.87f},
                                              {1, 0.8f, 0.6f}, 0.6f);
            const glm::ivec3 got(img.At(SIZE / 2, y));
            SCOPED_TRACE(y);
            // Three steps of tolerance, one more than between the two paths, as this formula runs
            // on the CPU.
            EXPECT_NEAR(got.r, want.r, 3);
            EXPECT_NEAR(got.g, want.g, 3);
            EXPECT_NEAR(got.b, want.b, 3);
        }
    }
}

TEST_F(ShadingPaths, OpaqueItemsDrawNearToFarAndTransparentOnesFarToNear) {
    auto quad = GpuMesh::Create(MakeSpriteQuad());
    ASSERT_TRUE(quad);
    auto at = [&](float z, bool transparent, int sortOrder = 0) {
        MaterialParams m;
        m.transparent = transparent;
        return DrawItem{quad.get(), 0, m, glm::translate(glm::mat4(1), glm::vec3(0, 0, z)), sortOrder};
    };
    struct Case {
        const char* name;
        std::vector<DrawItem> items;
        // Positions in items, in the order they should be drawn. Items that are left out do not
        // appear.
        std::vector<size_t> order;
    };
    // In the first case the opaque items at 2, 3 and 5 come first, giving 4, 1, 0, and then the
    // transparent ones at 6 and 4, giving 3, 2. The second shows that sort order counts within
    // each group: a transparent item of order 0 still follows an opaque one of order 1.
    const Case cases[] = {
        {"by distance",
         {at(5, false), at(3, false), at(4, true), at(6, true), at(2, false)},
         {4, 1, 0, 3, 2}},
        {"sort order first",
         {at(2, false, 1), at(8, false, 0), at(3, true, 0), at(9, true, 1)},
         {1, 0, 2, 3}},
        {"an item without a mesh is left out", {DrawItem{}, at(4, false)}, {1}},
        {"an item behind the camera is left out", {at(-3, false), at(4, false)}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        R().DrawWorld(Looking({0, 0, 0}, 0), {}, c.items);
        EXPECT_EQ(R().LastWorldOrder(), c.order);
    }

    // A floor reaching far back goes after the box standing on it, though its middle is nearer.
    auto floorMesh = GpuMesh::Create(MakePlane({4, 20}));
    auto boxMesh = GpuMesh::Create(MakeBox({1, 1, 1}));
    ASSERT_TRUE(floorMesh && boxMesh);
    const DrawItem floor{floorMesh.get(), 0, MaterialParams{},
                         glm::translate(glm::mat4(1), glm::vec3(0, -1, 10))};
    const DrawItem box{boxMesh.get(), 0, MaterialParams{},
                       glm::translate(glm::mat4(1), glm::vec3(0, -0.5f, 12))};
    R().DrawWorld(Looking({0, 0, 0}, 10), {}, {floor, box});
    // The floor's middle is about 10 away and the box's about 12, so sorting by middles would give
    // the floor first. The floor reaches to z = 20 and the box to 12.5.
    EXPECT_EQ(R().LastWorldOrder(), (std::vector<size_t>{1, 0}));
}

// A label-like picture: clear, with a soft-edged mark in the middle.
std::vector<uint8_t> Label(int w, int h) {
    std::vector<uint8_t> px(size_t(w * h * 4), 0);
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x) {
            uint8_t* p = &px[size_t((y * w + x) * 4)];
            p[0] = 250;
            // Green changes with every column, so a picture shifted by even one texel shows up in
            // the comparison. With w = 40 it runs from 80 to 156 and stays within a byte.
            p[1] = uint8_t(40 + 4 * x);
            p[2] = 30;
            // The left column and the top row are partly clear. They must count as visible, and
            // filtering at these edges is where a cut made too tight would show.
            p[3] = uint8_t(x == w / 4 || y == h / 3 ? 100 : 255);
        }
    return px;
}

TEST_F(ShadingPaths, ALabelIsDrawnOnlyWhereItsPictureShows) {
    const int w = 40, h = 12;
    const std::vector<uint8_t> px = Label(w, h);
    auto trimmed = Texture::FromPixels(w, h, px.data());
    auto whole = Texture::FromPixels(w, h, px.data());
    whole->SetRepeat(true); // repeating pictures are never cut: the reference
    // Given as x, y, width and height: 10, 4, 20, 4 for this picture.
    EXPECT_EQ(trimmed->VisibleRect(), glm::ivec4(w / 4, h / 3, w / 2, h / 3));

    glm::mat3 turn = glm::mat3(1);
    // glm matrices are filled column by column: the first two columns turn by 0.5 radians and the
    // third moves by (40, 10).
    turn[0] = {std::cos(0.5f), std::sin(0.5f), 0};
    turn[1] = {-std::sin(0.5f), std::cos(0.5f), 0};
    turn[2] = {40, 10, 1};
    struct Case {
        const char* name;
        UiQuad quad;
    };
    auto label = [](glm::vec4 rect, const glm::mat3& m = glm::mat3(1)) { return UiQuad::FromRect(rect, m); };
    UiQuad part = label({10, 10, 100, 60});
    // Shows u from 0.3 to 0.8 while the mark covers 0.25 to 0.75, so the quad already cuts the
    // mark on its left and the trim has work on the right.
    part.uvRect = {0.3f, 0.1f, 0.5f, 0.8f};
    UiQuad flipped = label({10, 10, 100, 60});
    // Starts at 1 with a width of -1, so u runs backwards and what is cut from the picture's left
    // must come off the quad's right.
    flipped.uvRect = {1, 0, -1, 1};
    UiQuad clipped = label({0, 20, 128, 40});
    clipped.clip = glm::vec4(30, 0, 50, 128);
    const Case cases[] = {
        {"stretched over a box", label({4, 30, 120, 50})},
        {"turned", label({0, 0, 80, 30}, turn)},
        {"part of the picture", part},
        {"mirrored", flipped},
        {"clipped", clipped},
    };
    const UiQuad backdrop = UiQuad::FromRect({0, 0, SIZE, SIZE}, glm::mat3(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiQuad a = c.quad, b = c.quad;
        a.texture = trimmed.get();
        b.texture = whole.get();
        UiQuad back = backdrop;
        back.color = Color(0.1f, 0.3f, 0.6f);
        R().DrawUi({SIZE, SIZE}, {back, a});
        const Image cut = R().ReadPixels();
        R().DrawUi({SIZE, SIZE}, {back, b});
        // No tolerance here: the part cut away was fully clear, so each pixel must be identical.
        EXPECT_EQ(MaxDifference(cut, R().ReadPixels()), 0);
    }

    // Cut to the mark and one texel around it; a picture with nothing in it is not drawn at all.
    UiQuad q = UiQuad::FromRect({0, 0, 80, 24});
    q.texture = trimmed.get();
    ASSERT_TRUE(TrimToVisible(q));
    // The quad is 80 by 24 for 40 by 12 texels, 2 units each. The mark covers columns 10 to 30 and
    // rows 4 to 8; one texel more on each side gives 9 to 31 and 3 to 9, which is 18 to 62 and 6
    // to 18.
    EXPECT_FLOAT_EQ(q.corners[0].x, 18);
    EXPECT_FLOAT_EQ(q.corners[2].x, 62);
    EXPECT_FLOAT_EQ(q.corners[0].y, 6);
    EXPECT_FLOAT_EQ(q.corners[2].y, 18);
    auto empty = Texture::FromPixels(8, 8, nullptr);
    UiQuad none = UiQuad::FromRect({0, 0, 10, 10});
    none.texture = empty.get();
    // A false result tells the caller to skip the quad.
    EXPECT_FALSE(TrimToVisible(none));
}

TEST_F(ShadingPaths, ATexturesVisibleRectFollowsEachUpload) {
    const int w = 6, h = 5;
    auto with = [&](std::vector<glm::ivec2> opaque) {
        std::vector<uint8_t> px(size_t(w * h * 4), 0);
        for (glm::ivec2 p : opaque)
            px[size_t((p.y * w + p.x) * 4 + 3)] = 1; // the faintest alpha still shows
        return px;
    };
    struct Case {
        const char* name;
        std::vector<glm::ivec2> opaque;
        glm::ivec4 rect;
    };
    // The rectangle is the smallest one round all the visible texels. In the narrow and wide case
    // x goes from 1 to 4 and y from 1 to 3, which gives a size of 4 by 3.
    const Case cases[] = {
        {"all clear", {}, glm::ivec4(0)},
        {"one texel", {{2, 1}}, {2, 1, 1, 1}},
        {"opposite corners", {{0, 4}, {5, 0}}, {0, 0, 6, 5}},
        {"a wide row under a narrow one", {{3, 1}, {1, 3}, {4, 3}}, {1, 1, 4, 3}},
        {"the right edge", {{5, 2}, {5, 3}}, {5, 2, 1, 2}},
    };
    // One texture takes all the uploads in turn. After the opposite corners fill the whole picture
    // the next case must shrink the rectangle again, so a result that could only grow would fail.
    auto texture = Texture::FromPixels(w, h, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> px = with(c.opaque);
        texture->Update(px.data());
        EXPECT_EQ(texture->VisibleRect(), c.rect);
        // A texture created with the same pixels has to agree with one that was updated to them.
        EXPECT_EQ(Texture::FromPixels(w, h, px.data())->VisibleRect(), c.rect);
    }
}

TEST_F(ShadingPaths, AnOpaqueFlatRectangleIsClearedInsteadOfBlended) {
    const uint8_t white[4] = {255, 255, 255, 255};
    auto plain = Texture::FromPixels(1, 1, white); // the same quad through the blending path
    struct Case {
        const char* name;
        UiQuad quad;
        // Whether the quad is expected to be drawn as a clear: it must be opaque, upright and have
        // its edges on whole pixels.
        bool solid;
    };
    auto rect = [](glm::vec4 r, Color c) {
        UiQuad q = UiQuad::FromRect(r);
        q.color = c;
        return q;
    };
    UiQuad clipped = rect({10, 10, 100, 100}, Color(0.9f, 0.2f, 0.1f));
    // The clip starts at half a pixel and a clear is still expected, unlike for a quad whose own
    // edge lies there.
    clipped.clip = glm::vec4(30.5f, 0, 40, 64);
    glm::mat3 tilt(1);
    // Moves x by 0.2 for each unit of y, so a quad 23 high leans by 4.6. A clear fills upright
    // rectangles and cannot draw that.
    tilt[1] = {0.2f, 1, 0};
    const Case cases[] = {
        {"whole screen", rect({0, 0, SIZE, SIZE}, Color(0.2f, 0.6f, 0.3f)), true},
        {"button face", rect({17, 40, 60, 23}, Color(1, 0.54f, 0.4f)), true},
        {"clipped", clipped, true},
        {"see-through", rect({17, 40, 60, 23}, Color(1, 0.54f, 0.4f, 0.5f)), false},
        {"between pixels", rect({17.5f, 40, 60, 23}, Color(1, 0.54f, 0.4f)), false},
        {"slanted", UiQuad::FromRect({17, 40, 60, 23}, tilt), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiQuad back = UiQuad::FromRect({0, 0, SIZE, SIZE});
        // The texture keeps the backdrop itself from being filled by a clear, so the count below
        // speaks for the tested quad alone.
        back.texture = plain.get();
        back.color = Color(0.1f, 0.1f, 0.5f);
        UiQuad reference = c.quad;
        // A white texel leaves the quad's colour unchanged, so the reference asks for the same
        // picture by the other path.
        reference.texture = plain.get();
        R().ResetStats();
        R().DrawUi({SIZE, SIZE}, {back, c.quad});
        // Read before the reference is drawn, as the counters are not reset in between.
        EXPECT_EQ(R().SolidFills(), c.solid ? 1u : 0u);
        const Image fast = R().ReadPixels();
        R().DrawUi({SIZE, SIZE}, {back, reference});
        EXPECT_LE(MaxDifference(fast, R().ReadPixels()), 1);
    }
}

} // namespace
} // namespace wag::test
