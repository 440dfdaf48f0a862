// The component layer drawn for real: cameras, lights and renderers through the render system.
#include "GlFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace wag::test {
namespace {

// Each test gets its own engine, joined through its Screen to the window and renderer that GlTest
// provides, so the real render system draws into pixels the test can read. The tests place their
// objects at positive z, in front of the untouched camera.
class ComponentsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the code
        // below would go on to use the window and renderer.
        if (IsSkipped()) return;
        m_engine = std::make_unique<Engine>(EngineOptions{.deterministic = true, .headless = true});
        auto& screen = m_engine->Service<Screen>();
        screen.sizePx = s_window->DrawableSize();
        screen.renderer = s_renderer;
        R().SetAmbient({0.05f, 0.05f, 0.05f, 1});
        SceneObject* cam = m_engine->CreateObject("Camera");
        cam->SetTag("MainCamera");
        m_camera = cam->AddComponent<Camera>();
        m_camera->m_ClearColor = Color::Black();
    }
    Image Draw() {
        // OnRender is called directly instead of running a whole frame, so the picture shows the
        // objects just as the test left them.
        m_engine->Service<RenderSystem>().OnRender(*m_engine);
        return R().ReadPixels();
    }
    MeshRenderer* Add(const char* mesh, glm::vec3 pos) {
        SceneObject* o = m_engine->CreateObject(mesh);
        o->GetTransform().SetPosition(pos);
        auto* r = o->AddComponent<MeshRenderer>();
        r->m_Mesh = mesh;
        return r;
    }
    Light* AddLight(LightType type, glm::vec3 pos, glm::vec3 lookAt) {
        SceneObject* o = m_engine->CreateObject("Light");
        o->GetTransform().SetPosition(pos);
        // The position is set first because the direction to the target depends on where the light
        // stands.
        o->GetTransform().LookAt(lookAt);
        auto* l = o->AddComponent<Light>();
        l->m_Type = type;
        return l;
    }

    std::unique_ptr<Engine> m_engine;
    // Belongs to its scene object in m_engine, so it is usable only as long as the engine lives.
    Camera* m_camera = nullptr;
};

TEST_F(ComponentsTest, LitSphereIsBrighterTowardsTheLight) {
    Add("sphere", {0, 0, 4})->m_Radius = 1;
    const int c = SIZE / 2, off = SIZE / 8;
    struct Case {
        const char* name;
        LightType type;
        glm::vec3 from;
        glm::ivec2 lit, dark;
    };
    // Image rows count from the top, so light from above brightens the smaller y, c - off. For the
    // directional cases the position matters through LookAt: from {-5, 0, 4} towards {0, 0, 4} the
    // light shines along +X and reaches the left side of the sphere first.
    const Case cases[] = {
        {"directional from the left", LightType::Directional, {-5, 0, 4}, {c - off, c}, {c + off, c}},
        {"directional from above", LightType::Directional, {0, 5, 4}, {c, c - off}, {c, c + off}},
        {"spot from the right", LightType::Spot, {2.5f, 0, 2}, {c + off, c}, {c - off, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Light* light = AddLight(k.type, k.from, {0, 0, 4});
        light->m_SpotAngle = 70;
        const Image img = Draw();
        const float lit = Brightness(img, k.lit.x, k.lit.y), dark = Brightness(img, k.dark.x, k.dark.y);
        // The margin of 40 levels keeps slight shading differences from passing as a lit side.
        EXPECT_GT(lit, dark + 40) << "lit " << lit << " dark " << dark;
        // Intensity 0 leaves only the ambient light.
        light->SetIntensity(0);
        // The ambient light of 0.05 set in SetUp is too weak to reach 30, so a brighter pixel
        // would mean the light still shines.
        EXPECT_LT(Brightness(Draw(), k.lit.x, k.lit.y), 30);
        // The light goes and a frame runs before the next case adds its own, so the cases share
        // nothing but the sphere.
        m_engine->Destroy(&light->Object());
        m_engine->RunFrame();
    }
}

TEST_F(ComponentsTest, BoxFrontFaceIsVisibleAndLitAndCullingMaskHidesLayers) {
    MeshRenderer* box = Add("box", {0, 0, 3});
    box->m_Size = glm::vec3(1);
    // Light coming from the camera's side onto the face that looks at the camera (-Z).
    AddLight(LightType::Directional, {0, 0, -5}, {0, 0, 3});
    box->SetColor({1, 0, 0, 1});
    const int c = SIZE / 2;
    Image img = Draw();
    EXPECT_GT(img.At(c, c).r, 150) << "front face drawn (not culled) and lit";
    EXPECT_GT(int(img.At(c, c).r), int(img.At(c, c).g) + 80) << "its own colour, not just a highlight";
    EXPECT_LT(img.At(2, 2).r, 10) << "clear colour around it";

    box->Object().SetLayer(Layers::UI);
    // The mask holds only the default layer's bit while the box is now on the UI layer, so the box
    // must vanish although it is still enabled.
    m_camera->m_CullingMask = int(Layers::Bit(Layers::DEFAULT));
    img = Draw();
    EXPECT_LT(img.At(c, c).r, 10) << "a camera does not draw layers outside its mask";
    // With the mask open again, the disabled renderer is the only reason left for the box to be
    // missing.
    m_camera->m_CullingMask = Layers::ALL;
    box->SetEnabled(false);
    EXPECT_LT(Draw().At(c, c).r, 10) << "a disabled renderer draws nothing";
}

TEST_F(ComponentsTest, CamerasDrawInDepthOrderAndDepthOnlyKeepsTheColour) {
    Add("box", {0, 0, 3})->SetColor({0, 1, 0, 1});
    AddLight(LightType::Directional, {0, 0, -5}, {0, 0, 3});
    // An overlay camera seeing nothing, drawn after the main one: clears depth only.
    SceneObject* o = m_engine->CreateObject("Overlay");
    auto* overlay = o->AddComponent<Camera>();
    overlay->m_Depth = 1;
    // An empty mask leaves this camera no objects to draw, so whatever it changes in the picture
    // comes from its clear.
    overlay->m_CullingMask = 0;
    overlay->m_ClearMode = CameraClear::DepthOnly;
    const int c = SIZE / 2;
    EXPECT_GT(Draw().At(c, c).g, 150);
    overlay->m_ClearMode = CameraClear::Colour;
    overlay->m_ClearColor = {0, 0, 1, 1};
    EXPECT_GT(Draw().At(c, c).b, 200) << "the later camera paints over";
    // A lower depth than the main camera's puts the blue clear first, and the green box is then
    // painted over it.
    overlay->m_Depth = -1;
    EXPECT_GT(Draw().At(c, c).g, 150) << "now it draws first";
}

} // namespace
} // namespace wag::test
