// The still world drawn once into a kept picture and copied into later frames: every frame must
// come out exactly as if everything had been drawn, while the still items are shaded only when the
// picture is drawn anew.
#include "GlFixture.h"

#include "engine/geom/Primitives.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Texture.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace wag::test {
namespace {

class KeptPicture : public GlTest {
protected:
    void TearDown() override {
        if (s_renderer) R().SetKeepStill(true);
    }
};

struct Scene {
    std::unique_ptr<GpuMesh> floor = GpuMesh::Create(MakePlane({8, 8}, 4));
    std::unique_ptr<GpuMesh> box = GpuMesh::Create(MakeBox({1, 1, 1}));
    std::unique_ptr<GpuMesh> ball = GpuMesh::Create(UvSphere(0.5f, 16, 12));
    std::unique_ptr<GpuMesh> pane = GpuMesh::Create(MakeQuad({2, 2}));
    std::unique_ptr<Texture> checker;
    CameraParams camera;
    std::vector<LightParams> lights;

    Scene() {
        const uint8_t px[16] = {255, 255, 255, 255, 90, 90, 90, 255, 90, 90, 90, 255, 255, 255, 255, 255};
        checker = Texture::FromPixels(2, 2, px);
        camera.position = {0, 3, -6};
        camera.rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
        camera.clearColor = Color(0.2f, 0.3f, 0.5f);
        LightParams sun;
        sun.direction = {0.3f, -0.8f, 0.5f};
        lights = {sun};
    }

    // Frame f: the floor and box stand still, one ball rolls, one ball sits; a pane in front.
    std::vector<DrawItem> Items(int f) const {
        DrawItem floorItem;
        floorItem.mesh = floor.get();
        floorItem.material.texture = checker.get();
        DrawItem boxItem;
        boxItem.mesh = box.get();
        boxItem.material.color = Color(0.9f, 0.5f, 0.2f);
        boxItem.model = glm::translate(glm::mat4(1), {-1.5f, 0.5f, 0});
        DrawItem rolling;
        rolling.mesh = ball.get();
        rolling.material.color = Color(0.3f, 0.8f, 0.4f);
        // Clear of the floor: where a moving item touches a still one at equal depth, the moving one
        // shows, which the full path need not do.
        rolling.model = glm::translate(glm::mat4(1), {-2.0f + 0.5f * float(f), 0.55f, -1.0f});
        DrawItem sitting = rolling;
        sitting.material.color = Color(0.8f, 0.3f, 0.6f);
        sitting.model = glm::translate(glm::mat4(1), {1.5f, 0.55f, 0.5f});
        DrawItem paneItem;
        paneItem.mesh = pane.get();
        paneItem.material.transparent = true;
        paneItem.material.color = Color(1, 1, 1, 0.4f);
        paneItem.material.doubleSided = true;
        paneItem.model = glm::translate(glm::mat4(1), {0, 1, -2});
        return {floorItem, boxItem, rolling, sitting, paneItem};
    }
};

struct Frames {
    std::vector<Image> frames;
    std::vector<size_t> drawCalls;
    size_t redraws = 0; // of the still picture
    size_t patched = 0; // recorded frames drawn only where they changed
};

// Draws `frames` frames of the scene, calling `between(f)` before each.
Frames DrawFrames(Renderer& r, Scene& scene, int frames, bool keepStill,
                  const std::function<void(int)>& between = {}) {
    r.SetKeepStill(keepStill);
    r.ResetStats();
    Frames run;
    for (int f = 0; f < frames; ++f) {
        if (between) between(f);
        const size_t before = r.DrawCalls();
        r.DrawWorld(scene.camera, scene.lights, scene.Items(f));
        run.drawCalls.push_back(r.DrawCalls() - before);
        run.frames.push_back(r.ReadPixels());
    }
    run.redraws = r.PictureRedraws();
    return run;
}

TEST_F(KeptPicture, EveryFrameComesOutAsIfAllWereDrawnWhileTheStillPartIsShadedOnce) {
    Scene scene;
    ASSERT_TRUE(scene.floor && scene.box && scene.ball && scene.pane && scene.checker);
    constexpr int FRAMES = 9;
    const Frames kept = DrawFrames(R(), scene, FRAMES, true);
    const Frames all = DrawFrames(R(), scene, FRAMES, false);
    for (int f = 0; f < FRAMES; ++f)
        EXPECT_TRUE(kept.frames[f].pixels == all.frames[f].pixels) << "frame " << f;
    EXPECT_EQ(kept.redraws, 1u);
    EXPECT_EQ(all.redraws, 0u);
    // Past the redraw only the rolling ball and the pane are drawn.
    EXPECT_LT(kept.drawCalls.back(), all.drawCalls.back());
    EXPECT_EQ(kept.drawCalls.back(), 2u);
}

TEST_F(KeptPicture, AChangeToAStillItemShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"texture uploaded again",
         [](Scene& s) {
             const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
             s.checker->Update(red);
         }},
        {"mesh uploaded again",
         [](Scene& s) {
             s.box->Update(MakeBox({1.6f, 0.4f, 1.6f}));
         }},
        {"light turned",
         [](Scene& s) {
             s.lights[0].direction = {-0.6f, -0.5f, 0.2f};
         }},
        {"camera moved", [](Scene& s) { s.camera.position.x += 0.3f; }},
    };
    for (const Case& c : cases) {
        constexpr int FRAMES = 8, CHANGE_AT = 5;
        Scene a, b;
        auto changeAt = [&](Scene& s) {
            return [&, at = CHANGE_AT](int f) {
                if (f == at) c.change(s);
            };
        };
        const Frames kept = DrawFrames(R(), a, FRAMES, true, changeAt(a));
        const Frames all = DrawFrames(R(), b, FRAMES, false, changeAt(b));
        for (int f = 0; f < FRAMES; ++f)
            EXPECT_TRUE(kept.frames[f].pixels == all.frames[f].pixels) << c.what << ", frame " << f;
        EXPECT_FALSE(kept.frames[CHANGE_AT].pixels == kept.frames[CHANGE_AT - 1].pixels)
            << c.what << " must show at once";
    }
}

TEST_F(KeptPicture, ACameraThatDoesNotClearTheWholeTargetDrawsEverything) {
    Scene scene;
    scene.camera.viewport = {0, 0, 0.5f, 1};
    const Frames kept = DrawFrames(R(), scene, 6, true);
    EXPECT_EQ(kept.redraws, 0u);
    EXPECT_EQ(kept.drawCalls.back(), kept.drawCalls.front());
}

// A whole recorded frame: the world of Scene, a UI bar, a second camera's overlay item, billboards.
struct FrameScene : Scene {
    std::unique_ptr<Texture> dot;
    FrameScene() {
        const uint8_t px[4] = {255, 255, 255, 255};
        dot = Texture::FromPixels(1, 1, px);
    }
    void Draw(Renderer& r, int f, bool barMoves) const {
        r.BeginFrame();
        r.DrawWorld(camera, lights, Items(f));
        CameraParams overlay = camera;
        overlay.clearColour = false;
        DrawItem marker;
        marker.mesh = box.get();
        marker.material.color = Color(0.2f, 0.2f, 0.9f);
        marker.model = glm::translate(glm::mat4(1), {2.5f, 2, 0});
        r.DrawWorld(overlay, lights, {marker});
        Billboard spark;
        spark.position = {-0.5f, 0.8f, -1.3f}; // in front of the rolling ball as it passes
        spark.size = {0.4f, 0.4f};
        spark.color = Color(1, 1, 0.3f, 0.8f);
        r.DrawBillboards(camera, dot.get(), {spark});
        std::vector<UiQuad> ui{UiQuad::FromRect({4, 4, 60, 14}), UiQuad::FromRect({10, 100, 40, 20})};
        ui[0].color = Color(1, 1, 1, 0.6f);
        ui[1].color = Color(0.9f, 0.3f, 0.3f, 1);
        if (barMoves) ui[0].corners[0].x += float(f % 2);
        r.DrawUi(r.TargetSize(), ui);
        r.EndFrame();
    }
};

Frames DrawRecorded(Renderer& r, const FrameScene& scene, int frames, bool keepStill, bool barMoves) {
    r.SetKeepStill(keepStill);
    r.ResetStats();
    Frames run;
    for (int f = 0; f < frames; ++f) {
        scene.Draw(r, f, barMoves);
        run.frames.push_back(r.ReadPixels());
    }
    run.patched = r.PatchedFrames();
    return run;
}

TEST_F(KeptPicture, ARecordedFrameIsDrawnAnewOnlyWhereItChangedAndComesOutTheSame) {
    FrameScene scene;
    ASSERT_TRUE(scene.dot);
    constexpr int FRAMES = 10;
    const Frames kept = DrawRecorded(R(), scene, FRAMES, true, false);
    const long long patchedPixels = R().PatchedPixels();
    const Frames all = DrawRecorded(R(), scene, FRAMES, false, false);
    for (int f = 0; f < FRAMES; ++f)
        EXPECT_TRUE(kept.frames[f].pixels == all.frames[f].pixels) << "frame " << f;
    // From the frame after the still picture is first kept, only the rolling ball's places change.
    EXPECT_EQ(kept.patched, size_t(FRAMES - StillItems::SETTLE_FRAMES));
    EXPECT_LT(patchedPixels, (long long)kept.patched * R().TargetSize().x * R().TargetSize().y / 2);
    EXPECT_EQ(all.patched, 0u);
}

TEST_F(KeptPicture, AFrameWhoseOverlayChangesIsDrawnWhole) {
    FrameScene scene;
    const Frames kept = DrawRecorded(R(), scene, 8, true, true);
    const Frames all = DrawRecorded(R(), scene, 8, false, true);
    for (size_t f = 0; f < kept.frames.size(); ++f)
        EXPECT_TRUE(kept.frames[f].pixels == all.frames[f].pixels) << "frame " << f;
    EXPECT_EQ(kept.patched, 0u);
}

} // namespace
} // namespace wag::test
