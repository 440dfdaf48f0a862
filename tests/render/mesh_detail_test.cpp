// Round primitives drawn with fewer segments where they show small, without changing the picture.
#include "GlFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/geom/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace wag::test {
namespace {

// Says which copy was asked for; draws nothing, so the item keeps its mesh.
class AskedDetail : public MeshDetail {
public:
    AskedDetail(int full, float radius) : m_full(full), m_radius(radius) {}
    int FullSegments() const override { return m_full; }
    float Radius() const override { return m_radius; }
    float BoundRadius() const override { return m_radius; }
    const GpuMesh* AtSegments(int segments) const override {
        asked = segments;
        return nullptr;
    }
    mutable int asked = 0;

private:
    int m_full;
    float m_radius;
};

glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), p), scale);
}

// The segments ChooseDetail asks for (0: keeps the authored mesh).
int Chosen(const CameraParams& camera, glm::ivec2 target, const glm::mat4& model, int full = 32,
           float radius = 0.5f) {
    AskedDetail detail(full, radius);
    std::vector<DrawItem> items(1);
    items[0].model = model;
    items[0].detail = &detail;
    ChooseDetail(camera, target, items);
    return detail.asked;
}

TEST(MeshDetail, SegmentsKeepTheOutlineWithinHalfAPixel) {
    // An n-gon of pixel radius r strays r * (1 - cos(pi / n)): 8 segments hold to 6.57 px,
    // 12 to 14.68, 16 to 26.03, 24 to 58.4, 28 to 79.5, 32 to 103.8.
    struct Case {
        float radiusPx;
        int full, expected;
    };
    const Case cases[] = {
        {0, 32, 8},   {6.5f, 32, 8}, {6.7f, 32, 12}, {14.6f, 32, 12}, {14.8f, 32, 16}, {58, 32, 24},
        {60, 32, 28}, {80, 32, 32},  {500, 32, 32},  {60, 24, 24},    {200, 24, 24},   {1, 20, 8},
        {60, 30, 28}, {80, 30, 30},  {1, 6, 6},      {1e30f, 32, 32}, {1, 10, 8},      {7, 10, 10},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SegmentsForPixelRadius(k.radiusPx, k.full), k.expected)
            << k.radiusPx << " px, " << k.full << " authored";
}

TEST(MeshDetail, HomeSizedSpheresPickTheirSegmentsByDistanceViewAndTarget) {
    // A 0.5 sphere scaled down to an eye, a nose, a head; 1136 px high at 60 degrees is 983.8 px
    // per unit at depth 1, measured at the sphere's nearest point.
    CameraParams wide;
    CameraParams narrow;
    narrow.fovY = 30;
    CameraParams lowerHalf;
    lowerHalf.viewport = {0, 0, 1, 0.5f};
    CameraParams farNear;
    farNear.nearPlane = 10;
    const glm::ivec2 phone{640, 1136}, half{320, 568};
    struct Case {
        const char* name;
        const CameraParams& camera;
        glm::ivec2 target;
        glm::mat4 model;
        int expected;
    };
    const Case cases[] = {
        {"eye at 5", wide, phone, At({0, 0, 5}, glm::vec3(0.1f)), 12},              // 9.9 px
        {"eye at 20", wide, phone, At({0, 0, 20}, glm::vec3(0.1f)), 8},             // 2.5 px
        {"eye off centre", wide, phone, At({1, -1, 5}, glm::vec3(0.1f)), 12},       // depth only
        {"nose at 5", wide, phone, At({0, 0, 5}, glm::vec3(0.2f)), 16},             // 20.1 px
        {"head at 5", wide, phone, At({0, 0, 5}), 0},                               // 109 px: authored
        {"ball at 8.7, nearest point", wide, phone, At({0, 0, 8.7f}), 28},          // 60 px (56.5 at centre)
        {"eye, narrow view", narrow, phone, At({0, 0, 5}, glm::vec3(0.1f)), 16},    // 21.4 px
        {"eye, half-height target", wide, half, At({0, 0, 5}, glm::vec3(0.1f)), 8}, // 5.0 px
        {"eye, half-height viewport", lowerHalf, phone, At({0, 0, 5}, glm::vec3(0.1f)), 8},
        {"stretched: largest axis", wide, phone, At({0, 0, 5}, {0.1f, 0.3f, 0.1f}), 20}, // 30.4 px
        {"behind the camera", wide, phone, At({0, 0, -5}, glm::vec3(0.1f)), 0},
        {"reaching the near plane", farNear, phone, At({0, 0, 10.02f}, glm::vec3(0.1f)), 0}, // 4.9 px past it
        {"huge on screen", wide, phone, At({0, 0, 1}), 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Chosen(k.camera, k.target, k.model), k.expected) << k.name;

    CameraParams turned; // looking back along -Z from +10: the same ball in front of it
    turned.position = {0, 0, 10};
    turned.rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    EXPECT_EQ(Chosen(turned, phone, At({0, 0, 5}, glm::vec3(0.1f))), 12) << "camera-space depth";

    EXPECT_EQ(Chosen(wide, phone, At({0, 0, 8.7f}), 24), 0) << "never finer than authored";
    EXPECT_EQ(Chosen(wide, phone, At({0, 0, 5}, glm::vec3(0.1f)), 12), 0) << "equal to authored keeps it";
}

TEST(MeshDetail, OnlyRoundPrimitivesHaveADetailSource) {
    PrimitiveSize size;
    size.segments = 28;
    for (const char* round : {"sphere", "capsule", "cylinder", "cone", "torus"}) {
        auto asset = LoadMeshAsset(round, size);
        ASSERT_TRUE(asset && asset->Detail()) << round;
        EXPECT_EQ(asset->Detail()->FullSegments(), 28) << round;
        EXPECT_GT(asset->Detail()->BoundRadius(), 0) << round;
    }
    for (const char* flat : {"box", "plane", "quad"})
        EXPECT_EQ(LoadMeshAsset(flat, size)->Detail(), nullptr) << flat;
    auto obj = LoadMeshAsset("Home/Decors/Meshes/Decor 8");
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->Detail(), nullptr);
}

class MeshDetailGl : public GlTest {};

TEST_F(MeshDetailGl, CoarserCopiesAreMadeOnceAndLeaveTheFullMeshAlone) {
    PrimitiveSize size;
    size.radius = 0.37f; // not shared with other tests
    size.segments = 32;
    auto asset = LoadMeshAsset("sphere", size);
    ASSERT_TRUE(asset && asset->Detail() && asset->Gpu());
    const size_t fullVertices = asset->Data().positions.size();
    const GpuMesh* eight = asset->Detail()->AtSegments(8);
    ASSERT_TRUE(eight);
    EXPECT_EQ(asset->Detail()->AtSegments(8), eight);
    EXPECT_NE(asset->Detail()->AtSegments(12), eight);
    EXPECT_EQ(eight->VertexCount(), MakeSphere(0.37f, 8, 5).positions.size());
    EXPECT_LT(eight->VertexCount(), asset->Gpu()->VertexCount());
    EXPECT_EQ(asset->Data().positions.size(), fullVertices);
    EXPECT_EQ(asset->Gpu()->VertexCount(), fullVertices);

    asset->SetData(MakeBox(glm::vec3(1)));
    EXPECT_EQ(asset->Detail(), nullptr) << "copies of the old shape must not be drawn for the new one";
}

TEST_F(MeshDetailGl, RenderersOfferADetailSourceOnlyForSharedUnpaintedRoundPrimitives) {
    Engine engine(EngineOptions{.deterministic = true, .headless = true});
    auto add = [&](const char* mesh) {
        auto* r = engine.CreateObject(mesh)->AddComponent<MeshRenderer>();
        r->m_Mesh = mesh;
        return r;
    };
    auto detailOf = [](MeshRenderer* r) {
        std::vector<DrawItem> items;
        r->CollectDraws(items);
        EXPECT_FALSE(items.empty());
        return items.empty() ? nullptr : items[0].detail;
    };
    EXPECT_NE(detailOf(add("sphere")), nullptr);
    EXPECT_EQ(detailOf(add("box")), nullptr);
    EXPECT_EQ(detailOf(add("Home/Decors/Meshes/Decor 8")), nullptr);
    MeshRenderer* cut = add("sphere");
    cut->SetMesh(MakeSphere(0.5f, 24, 16));
    EXPECT_EQ(detailOf(cut), nullptr);
    MeshRenderer* painted = add("sphere");
    painted->SetMask(std::make_shared<Sprite>(Image(4, 4, {0, 0, 0, 0})));
    EXPECT_EQ(detailOf(painted), nullptr);
}

// Hands the render system one fixed item, as a renderer would.
struct FixedDrawable : WorldDrawable {
    SceneObject* object = nullptr;
    DrawItem item;
    SceneObject& DrawableObject() const override { return *object; }
    void CollectDraws(std::vector<DrawItem>& out) override { out.push_back(item); }
};

TEST_F(MeshDetailGl, TheRenderSystemChoosesForEachCamera) {
    Engine engine(EngineOptions{.deterministic = true, .headless = true});
    auto& screen = engine.Service<Screen>();
    screen.sizePx = s_window->DrawableSize();
    screen.renderer = s_renderer;
    engine.CreateObject("Camera")->AddComponent<Camera>();
    auto sphere = GpuMesh::Create(MakeSphere(0.5f, 32, 21));
    ASSERT_TRUE(sphere);
    AskedDetail detail(32, 0.5f);
    FixedDrawable drawable;
    drawable.object = engine.CreateObject("Ball");
    drawable.item.mesh = sphere.get();
    drawable.item.model = At({0, 0, 20}); // 2.8 px across its radius in the 128 px window
    drawable.item.detail = &detail;
    auto& drawables = engine.Service<RenderRegistry>().drawables;
    RenderRegistry::Add(drawables, static_cast<WorldDrawable*>(&drawable));
    engine.Service<RenderSystem>().OnRender(engine);
    RenderRegistry::Remove(drawables, static_cast<WorldDrawable*>(&drawable));
    EXPECT_EQ(detail.asked, 8);
}

int Difference(glm::u8vec4 a, glm::u8vec4 b) {
    const glm::ivec3 d = glm::abs(glm::ivec3(a) - glm::ivec3(b));
    return std::max({d.x, d.y, d.z});
}

// Next to a pixel of clearly another colour: where one surface meets another or the background.
bool OnOutline(const Image& img, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Difference(img.At(x, y), img.At(x + dx, y + dy)) > 16) return true;
    return false;
}

TEST_F(MeshDetailGl, SmallSpheresDrawCoarserWithTheSamePicture) {
    // Eyes and a nose in front of a head, lit from the side with a highlight.
    PrimitiveSize size;
    size.segments = 32;
    auto sphere = LoadMeshAsset("sphere", size);
    ASSERT_TRUE(sphere && sphere->Gpu());
    MaterialParams white;
    white.specular = 0.5f;
    MaterialParams brown = white;
    brown.color = Color(0.55f, 0.35f, 0.2f);
    std::vector<DrawItem> items;
    auto add = [&](glm::vec3 p, float scale, const MaterialParams& m) {
        DrawItem item{sphere->Gpu(), 0, m, At(p, glm::vec3(scale))};
        item.detail = sphere->Detail();
        items.push_back(item);
    };
    add({0, 0, 5}, 3, brown);              // head, about 40 px across
    add({-0.5f, 0.4f, 3.2f}, 0.3f, white); // eyes, a few pixels
    add({0.5f, 0.4f, 3.2f}, 0.3f, white);
    add({0, -0.2f, 3.3f}, 0.45f, brown); // nose
    add({-1.5f, -1.2f, 4}, 0.2f, white); // far-off crumbs
    add({1.4f, -1.3f, 4.5f}, 0.15f, white);

    CameraParams cam;
    cam.clearColor = Color::Black();
    LightParams light;
    light.direction = {0.6f, -0.5f, 1};
    R().SetAmbient({0.15f, 0.15f, 0.15f, 1});

    R().DrawWorld(cam, {light}, items);
    const Image full = R().ReadPixels();
    std::vector<DrawItem> chosen = items;
    ChooseDetail(cam, R().TargetSize(), chosen);
    R().DrawWorld(cam, {light}, chosen);
    const Image coarse = R().ReadPixels();

    for (size_t i = 1; i < chosen.size(); ++i)
        EXPECT_LT(chosen[i].mesh->VertexCount(), sphere->Gpu()->VertexCount() / 4) << "small sphere " << i;

    // Without antialiasing a pixel whose centre lies in the sliver between the two outlines flips
    // whole: along the head's ~300 px outline and the small ones, a half-pixel band holds some 150
    // such pixels at most (130 seen). Inside the surfaces normals interpolated over larger
    // triangles shade a little differently, a few levels (4 seen); a coarser choice than the
    // tolerance allows moves highlights and outlines by whole pixels.
    int flipped = 0, interiorWorst = 0;
    for (int y = 1; y + 1 < full.height; ++y)
        for (int x = 1; x + 1 < full.width; ++x) {
            const int d = Difference(full.At(x, y), coarse.At(x, y));
            if (OnOutline(full, x, y) || OnOutline(coarse, x, y))
                flipped += d > 8;
            else
                interiorWorst = std::max(interiorWorst, d);
        }
    EXPECT_LE(flipped, 160) << "of " << full.width * full.height << " pixels";
    EXPECT_LE(interiorWorst, 8);
}

} // namespace
} // namespace wag::test
