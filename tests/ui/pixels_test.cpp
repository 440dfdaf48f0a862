/*
 * Draws real frames and reads the pixels back to check what the UI puts on screen: draw order,
 * masks, group alpha, text, and panels over the 3D world. Each test builds its scene, calls Draw
 * and samples the returned image. Sizes are in design units but probes are in image pixels, so
 * changing the image size can move a probe onto a different element.
 */
#include "UiPixelFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"

namespace wag::test {
namespace {

class UiPixelTest : public UiPixelFixture {
protected:
    // Clears first so that nothing from an earlier call shows through, then runs one whole engine
    // frame, so game time moves on with each call.
    Image Draw() {
        s_renderer->Clear(Color::Black());
        e.RunFrame();
        return s_renderer->ReadPixels();
    }
    // Anchors and pivot are all central, so pos is the offset between the centres of the box and
    // its parent.
    SceneObject* Box(SceneObject* parent, const char* name, glm::vec2 pos, glm::vec2 size, Color c) {
        SceneObject* o = MakeElement(parent, name, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, pos, size);
        o->AddComponent<UiImage>()->SetColor(c);
        return o;
    }
    // Counts pixels in r (x, y, width, height) whose channels add up to more than 200; a grey of
    // 70 per channel counts with 210, black does not. The rect is not clipped to the image, so it
    // must lie inside it.
    static size_t Lit(const Image& img, glm::vec4 r) {
        size_t n = 0;
        for (int y = int(r.y); y < int(r.y + r.w); ++y)
            for (int x = int(r.x); x < int(r.x + r.z); ++x) {
                const auto c = img.At(x, y);
                n += c.r + c.g + c.b > 200;
            }
        return n;
    }
};

TEST_F(UiPixelTest, ImagesDrawInOrderWithGroupAlphaAndMasks) {
    SceneObject* canvas = MakeCanvas();
    Box(canvas, "Red", {0, 0}, {400, 400}, {1, 0, 0, 1});
    SceneObject* green = Box(canvas, "Green", {0, 0}, {200, 200}, {0, 1, 0, 1});
    // The mask clips its child to its own 200 x 200 box; the child is much wider.
    green->AddComponent<Mask>()->m_ShowMaskGraphic = true;
    Box(green, "Blue", {0, 0}, {600, 100}, {0, 0, 1, 1});
    Image img = Draw();
    const glm::ivec2 c{W / 2, H / 2};
    EXPECT_GT(img.At(c.x, c.y).b, 200) << "the child draws over its parent";
    // Twenty pixels up has to be past the blue strip, which reaches 50 units from the centre, yet
    // inside the green box, which reaches 100.
    EXPECT_GT(img.At(c.x, c.y - 20).g, 200);
    EXPECT_GT(img.At(c.x + 40, c.y).r, 200) << "outside the mask the wide child is clipped";
    EXPECT_LT(img.At(5, 5).r, 10);

    auto* group = green->AddComponent<CanvasGroup>();
    group->m_Alpha = 0.5f;
    img = Draw();
    // Half of green's 255 over red leaves about 128 in each of the two channels.
    EXPECT_NEAR(img.At(c.x, c.y - 20).g, 128, 8) << "half-transparent green over red";
    EXPECT_NEAR(img.At(c.x, c.y - 20).r, 128, 8);
}

TEST_F(UiPixelTest, LabelsInEightLanguagesProduceGlyphPixels) {
    if (Fonts::Path().empty()) GTEST_SKIP() << "font missing: run scripts/setup.sh";
    const char* texts[] = {"Treat the puppy",    "子犬を治療しよう",   "Вылечи щенка",
                           "治疗小狗",           "Soignez le chiot",   "Größe der Welpen",
                           "¡Cura al cachorro!", "강아지를 치료하세요"};
    SceneObject* canvas = MakeCanvas();
    std::vector<UiText*> labels;
    // Label i starts 40 + 120 * i units down and is 110 high, leaving gaps of 10. The last one
    // ends at 40 + 840 + 110 = 990 units, above the strip checked for stray pixels at the end.
    for (int i = 0; i < 8; ++i) {
        SceneObject* o =
            MakeElement(canvas, "Label", {0, 1}, {0, 1}, {0, 1}, {20, -40.0f - float(i) * 120}, {600, 110});
        auto* t = o->AddComponent<UiText>();
        t->m_Text = texts[i];
        t->m_FontSize = 80;
        t->m_Color = Color::White();
        labels.push_back(t);
    }
    const Image img = Draw();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(texts[i]);
        const glm::vec4 r = labels[size_t(i)]->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GT(Lit(img, r), 40u);
    }
    EXPECT_EQ(Lit(img, {0, 285, 180, 35}), 0u) << "nothing drawn below the last label";
}

TEST_F(UiPixelTest, UiImageCoversTheWorldBehindIt) {
    SceneObject* cam = e.CreateObject("Camera");
    cam->AddComponent<Camera>()->m_ClearColor = Color::Black();
    SceneObject* sun = e.CreateObject("Sun");
    sun->GetTransform().SetLocalEulerAngles({30, 20, 0});
    sun->AddComponent<Light>();
    SceneObject* box = e.CreateObject("Box");
    box->GetTransform().SetPosition({0, 0, 4});
    box->AddComponent<MeshRenderer>()->m_Size = glm::vec3(6);
    // The left half of the screen is covered by a green panel.
    SceneObject* canvas = MakeCanvas();
    // Anchors from (0, 0) to (0.5, 1) with zero size make the panel exactly the left half on any
    // screen.
    SceneObject* panel = MakeElement(canvas, "Panel", {0, 0}, {0.5f, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    panel->AddComponent<UiImage>()->SetColor({0, 1, 0, 1});

    const Image img = Draw();
    // The middle of each half. Red tells them apart: the panel has none, while the white box has
    // as much red as green.
    const auto left = img.At(W / 4, H / 2), right = img.At(3 * W / 4, H / 2);
    EXPECT_GT(left.g, 240);
    EXPECT_LT(left.r, 10) << "the panel hides the box completely";
    EXPECT_GT(right.r, 60) << "the lit box shows beside the panel";
    EXPECT_NEAR(float(right.r), float(right.g), 8) << "white box, not the panel's green";
}

} // namespace
} // namespace wag::test
