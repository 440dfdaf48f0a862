// A busy screen: 20 panels of 25 buttons (500 elements with images and buttons) on one canvas and a
// full-screen shield canvas switched off: the cost of a touch, of the over-UI test and of gathering
// a frame's quads.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

#include <benchmark/benchmark.h>

using namespace wag;

namespace {

// Builds the screen in its constructor, so each benchmark gets its own engine and tree before its
// timed loop. The canvas pointer is good only while this struct, and with it the engine, lives.
struct BusyScreen {
    Engine e{{.deterministic = true, .headless = true}};
    Canvas* canvas = nullptr;

    BusyScreen() {
        e.Service<Screen>().sizePx = {1080, 1920};
        SceneObject* root = e.CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        for (int p = 0; p < 20; ++p) {
            SceneObject* panel = e.CreateObject("Panel", root);
            auto* prt = panel->AddComponent<RectTransform>();
            // Each panel is a full-width band one twentieth of the height: panel 10 spans 0.5 to
            // 0.55. The zero size delta adds nothing to the anchored area.
            prt->m_AnchorMin = {0, float(p) / 20};
            prt->m_AnchorMax = {1, float(p + 1) / 20};
            prt->m_SizeDelta = {0, 0};
            for (int b = 0; b < 25; ++b) {
                SceneObject* o = e.CreateObject("Button", panel);
                auto* rt = o->AddComponent<RectTransform>();
                // Both anchors meet in one point, so the button keeps its own size of 20 by 40
                // there. Button 12 sits at 12.5 / 25 = 0.5, the middle of its panel.
                rt->m_AnchorMin = rt->m_AnchorMax = {(float(b) + 0.5f) / 25, 0.5f};
                rt->m_SizeDelta = {20, 40};
                o->AddComponent<UiImage>();
                o->AddComponent<Button>();
            }
        }
        // One frame runs here so that first-frame work stays out of the measurements.
        e.RunFrame();
    }
};

void BM_BuildTree500(benchmark::State& state) {
    BusyScreen s;
    std::vector<UiNode> nodes;
    for (auto _ : state) {
        BuildUiTree(*s.canvas, nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
    state.counters["nodes"] = double(nodes.size());
}
BENCHMARK(BM_BuildTree500);

void BM_RaycastMiss500(benchmark::State& state) {
    BusyScreen s;
    auto& ui = UiEventSystem::Of(s.e);
    // Between buttons: every element is tested and none is hit.
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.IsPointerOverUi({1, 1}));
}
BENCHMARK(BM_RaycastMiss500);

void BM_TapThroughInput500(benchmark::State& state) {
    BusyScreen s;
    auto& ui = UiEventSystem::Of(s.e);
    // Panel 10, button 12, by creation order: the button nearest the middle of the screen. Looked
    // up once, outside the timed loop.
    const glm::vec2 at = s.canvas->Object()
                             .GetTransform()
                             .Child(10)
                             ->Child(12)
                             ->Object()
                             .GetComponent<RectTransform>()
                             ->ScreenCentre();
    // Press and release come as a pair at the same point, so each round is a whole tap and leaves
    // no pointer held down for the next.
    for (auto _ : state) {
        ui.OnInput({InputEvent::PointerPress, at});
        ui.OnInput({InputEvent::PointerRelease, at});
    }
}
BENCHMARK(BM_TapThroughInput500);

void BM_CollectQuads500(benchmark::State& state) {
    BusyScreen s;
    auto& sys = UiSystem::Of(s.e);
    std::vector<UiQuad> quads;
    for (auto _ : state) {
        // clear() keeps the capacity, so later rounds need no new storage, and the counter below
        // shows the quads of one pass rather than a running total.
        quads.clear();
        sys.CollectQuads(*s.canvas, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = double(quads.size());
}
BENCHMARK(BM_CollectQuads500);

} // namespace

BENCHMARK_MAIN();
