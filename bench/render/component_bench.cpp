// The busy screen again, this time through the component layer and the frame loop: 200 lit
// objects as MeshRenderers, two lights and a camera, a full-screen UI canvas of 40 images and two
// labels, 640 x 1136 on the software renderer. Each iteration is one RunFrame (update + render)
// closed by glFinish. "fps" is the figure to watch (goal: 60 or more).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

#include <benchmark/benchmark.h>

namespace {

using namespace wag;

// Times whole engine frames over a scene made of components. The window and renderer are created
// once per process and shared through a pointer that is null when either is missing, and then the
// benchmark is skipped. Each call of the benchmark makes a fresh engine, points its Screen at the
// shared renderer, asks for the world and UI systems and only then builds the scene. Three untimed
// frames run before the measured loop.
struct Gpu {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

Gpu* Context() {
    // Set up on the first call only, so repeated benchmark calls reuse one window. A failed setup
    // is kept as well: later calls return null without trying again. The object is never deleted.
    static Gpu* gpu = [] {
        WindowDesc desc;
        desc.width = 640;
        desc.height = 1136;
        desc.hidden = true;
        desc.vsync = false;
        desc.resizable = false;
        auto g = new Gpu;
        g->window = Window::Create(desc);
        if (g->window) g->renderer = Renderer::Create();
        if (g->renderer) g->renderer->SetTargetSize(g->window->DrawableSize());
        return g;
    }();
    return gpu->renderer ? gpu : nullptr;
}

SceneObject* UiElement(Engine& e, SceneObject* parent, const char* name, glm::vec2 pos, glm::vec2 size) {
    SceneObject* o = e.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->m_AnchoredPosition = pos;
    rt->m_SizeDelta = size;
    return o;
}

void BuildScene(Engine& e) {
    SceneObject* cam = e.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 6, -14});
    cam->GetTransform().SetEulerAngles({20, 0, 0});
    cam->AddComponent<Camera>();
    SceneObject* sun = e.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    SceneObject* spot = e.CreateObject("Spot");
    spot->GetTransform().SetPosition({0, 8, -4});
    spot->GetTransform().LookAt({0, 0, 4});
    auto* sl = spot->AddComponent<Light>();
    sl->m_Type = LightType::Spot;
    sl->m_Range = 30;
    sl->m_SpotAngle = 60;
    const char* meshes[] = {"sphere", "box", "capsule", "cylinder"};
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = e.CreateObject("Thing");
        // Twenty columns centred on x = 0 and ten rows 1.2 apart; i / 20 is integer division.
        // Object 47 is column 7, row 2, so it stands at (-2.5, 1.0, 2.4).
        o->GetTransform().SetPosition({float(i % 20) - 9.5f, 0.5f * float(i % 3), float(i / 20) * 1.2f});
        o->GetTransform().SetEulerAngles({0, float(i * 17 % 360), 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->m_Mesh = meshes[i % 4];
        r->m_Radius = 0.35f;
        r->m_Height = 1;
        r->m_Size = glm::vec3(0.7f);
        // Red cycles through five steps and blue through seven, so with four meshes a shape and
        // colour pair repeats only after 140 objects. Object 47 gets red 0.65 and blue about 0.42.
        r->SetColor({0.3f + 0.7f * float(i % 5) / 4, 0.5f, 1 - 0.7f * float(i % 7) / 6, 1});
    }

    SceneObject* root = e.CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        // Five columns and eight rows centred on zero, with 10 units between panels of 110 x 120.
        // Panel 13 is column 3, row 2, at (120, -195).
        const glm::vec2 pos{float(i % 5) * 120 - 240, float(i / 5) * 130 - 455};
        SceneObject* img = UiElement(e, root, "Panel", pos, {110, 120});
        img->AddComponent<UiImage>()->SetColor({1, 1, 1, 0.35f});
    }
    SceneObject* title = UiElement(e, root, "Title", {0, 500}, {600, 80});
    title->AddComponent<UiText>()->SetText("DAY 12  Ванна  お風呂");
    SceneObject* hint = UiElement(e, root, "Hint", {0, -520}, {600, 80});
    hint->AddComponent<UiText>()->SetText("Rub the paw gently <b>until it shines</b>");
}

void BM_ComponentFrame(benchmark::State& state) {
    Gpu* gpu = Context();
    if (!gpu) {
        state.SkipWithError("no GL context");
        return;
    }
    // Declared before the engine, so it is destroyed after it and still stands while the engine
    // shuts down.
    LogCapture quiet;
    Engine e({.deterministic = true, .headless = false});
    auto& screen = e.Service<Screen>();
    screen.sizePx = gpu->window->DrawableSize();
    // A raw pointer: the renderer belongs to the static Gpu and so outlives this engine.
    screen.renderer = gpu->renderer.get();
    e.Service<RenderSystem>(); // the world first, then the UI on top
    UiSystem::Of(e);
    BuildScene(e);
    for (int i = 0; i < 3; ++i) { // uploads and shader warm-up
        e.RunFrame();
        gpu->renderer->Finish();
    }
    for (auto _ : state) {
        e.RunFrame();
        gpu->renderer->Finish();
    }
    // kIsRate divides the frame count by the measured time, so 60 fps means about 16.7 ms an
    // iteration.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] = double(e.Service<RenderSystem>().LastItemCount());
}
BENCHMARK(BM_ComponentFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
