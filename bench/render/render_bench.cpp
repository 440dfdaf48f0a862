// Frame cost of a busy screen on the software renderer: 200 lit objects, a full-screen UI of a few
// dozen quads and two text labels, 640 x 1136. glFinish closes each frame: the offscreen driver's
// swap does not wait. The "fps" counter is the figure to watch (goal: 60 or more).
#include "engine/core/Log.h"
#include "engine/geom/Primitives.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace wag;

// Measures two things: drawing a fixed scene straight through the renderer, and laying out one
// label on the CPU. The scene is built on first use and shared by the three variants of the frame
// benchmark, which leave its lists unchanged. Its draw items and UI quads hold raw pointers to
// meshes and textures owned by the same struct, so those must stay alive while the lists are
// drawn. A frame draws the world or clears, adds the UI if wanted, swaps and waits for the
// renderer to finish.
struct Scene {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::unique_ptr<GpuMesh>> meshes;
    std::unique_ptr<Texture> label1, label2;
    CameraParams camera;
    std::vector<LightParams> lights;
    std::vector<DrawItem> items;
    std::vector<UiQuad> ui;
};

Scene* Build() {
    // Stays null when the window or renderer cannot be made, so the next call tries again; after a
    // success each call returns the same scene.
    static Scene* scene = nullptr;
    if (scene) return scene;
    WindowDesc desc;
    desc.width = 640;
    desc.height = 1136;
    desc.hidden = true;
    desc.vsync = false;
    desc.resizable = false;
    auto window = Window::Create(desc);
    if (!window) return nullptr;
    auto renderer = Renderer::Create();
    if (!renderer) return nullptr;
    // Fills the first two members in declaration order and leaves the rest empty or at their
    // defaults. The scene is never deleted.
    scene = new Scene{std::move(window), std::move(renderer)};
    const glm::ivec2 size = scene->window->DrawableSize();
    scene->renderer->SetTargetSize(size);

    scene->meshes.push_back(GpuMesh::Create(MakeSphere(0.5f, 24, 16)));
    scene->meshes.push_back(GpuMesh::Create(MakeBox({0.8f, 0.8f, 0.8f})));
    scene->meshes.push_back(GpuMesh::Create(MakeCapsule(0.3f, 1.0f, 16)));
    scene->meshes.push_back(GpuMesh::Create(MakeCylinder(0.4f, 0.8f, 20)));
    for (int i = 0; i < 200; ++i) {
        // Ten columns by twenty rows. Object 47 has x = 7 and z = 4, so it uses the cylinder and
        // stands at (2.5, 1.0, 7.8).
        const int x = i % 10, z = i / 10;
        DrawItem it;
        it.mesh = scene->meshes[size_t(i) % scene->meshes.size()].get();
        it.model = glm::translate(glm::mat4(1),
                                  glm::vec3(float(x) - 4.5f, 0.5f * float(i % 3), float(z) * 1.2f + 3));
        it.material.color = Color(0.3f + 0.07f * float(x), 0.5f, 0.9f - 0.03f * float(z));
        // Objects 0, 25, 50 and so on to 175 are transparent, eight in all. Their alpha is set
        // after the colour, because assigning the colour would overwrite it.
        it.material.transparent = i % 25 == 0;
        if (it.material.transparent) it.material.color.a = 0.5f;
        scene->items.push_back(it);
    }
    scene->camera.position = {0, 6, -4};
    // The view looks along +Z, so a positive turn about X tips it down: forward becomes about (0,
    // -0.57, 0.82), towards the objects below and ahead of the camera.
    scene->camera.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    LightParams sun;
    sun.direction = {0.3f, -1, 0.5f};
    LightParams fill;
    fill.direction = {-0.5f, -0.3f, 0.2f};
    fill.intensity = 0.4f;
    LightParams spot;
    spot.kind = LightKind::Spot;
    spot.position = {0, 5, 8};
    spot.direction = {0, -1, 0.1f};
    spot.range = 12;
    spot.spotAngle = 70;
    scene->lights = {sun, fill, spot};

    TextLayout t1 =
        LayoutText("<b>Level 12</b>  <color=#FFD700>1250</color> coins", {40}, 600, {HAlign::Centre});
    TextLayout t2 = LayoutText("子犬を治療しよう！ Tap to start", {32}, 600, {HAlign::Centre});
    scene->label1 = Texture::FromImage(t1.image);
    scene->label2 = Texture::FromImage(t2.image);
    const float w = float(size.x), h = float(size.y);
    UiQuad top = UiQuad::FromRect({0, 0, w, 120});
    top.color = Color(0, 0, 0, 0.4f);
    scene->ui.push_back(top);
    for (int i = 0; i < 30; ++i) { // a grid of item buttons
        // Six columns by five rows, placed from the bottom edge. At a height of 1136, button 13 is
        // column 1, row 2, at (120, 816), and the last row ends at 1106.
        UiQuad b = UiQuad::FromRect({20 + float(i % 6) * 100, h - 520 + float(i / 6) * 100, 90, 90});
        b.color = Color(1, 1, 1, 0.8f);
        scene->ui.push_back(b);
    }
    UiQuad l1 = UiQuad::FromRect({20, 30, float(t1.image.width), float(t1.image.height)});
    l1.texture = scene->label1.get();
    UiQuad l2 = UiQuad::FromRect({20, 150, float(t2.image.width), float(t2.image.height)});
    l2.texture = scene->label2.get();
    scene->ui.push_back(l1);
    scene->ui.push_back(l2);
    return scene;
}

// Arg 0: world and UI; 1: world only; 2: UI only (to see which half costs what).
void BM_LitSceneWithUi(benchmark::State& state) {
    Scene* s = Build();
    if (!s) {
        state.SkipWithError("no GL context");
        return;
    }
    // A frame without the world still clears the target, or the translucent quads would blend over
    // the previous picture.
    const bool world = state.range(0) != 2, ui = state.range(0) != 1;
    for (auto _ : state) {
        s->renderer->ResetStats();
        if (world)
            s->renderer->DrawWorld(s->camera, s->lights, s->items);
        else
            s->renderer->Clear(s->camera.clearColor);
        if (ui) s->renderer->DrawUi(s->window->DrawableSize(), s->ui);
        // Setting BENCH_NO_SWAP to any value, even an empty one, leaves the swap out of the
        // timing.
        if (std::getenv("BENCH_NO_SWAP") == nullptr) s->window->Swap();
        s->renderer->Finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = double(s->renderer->DrawCalls());
}
// Wall-clock time is used because a software renderer may draw on other threads, whose CPU time
// the main thread's clock would miss.
BENCHMARK(BM_LitSceneWithUi)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Laying out and rasterising a label on the CPU (done when a label's text changes).
void BM_LayoutLabel(benchmark::State& state) {
    for (auto _ : state) {
        TextLayout t =
            LayoutText("<b>Level 12</b> Treat the puppy! 子犬を治療しよう", {32}, 600, {HAlign::Centre});
        // Uses the pixels as far as the compiler can tell, so it cannot drop the work as having no
        // result.
        benchmark::DoNotOptimize(t.image.pixels.data());
    }
}
BENCHMARK(BM_LayoutLabel)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
