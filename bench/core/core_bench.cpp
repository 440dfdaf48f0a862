// Engine overhead: a frame over 2,000 objects with 3 components each, and instantiating a
// 200-object template.
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Template.h"

#include <benchmark/benchmark.h>

using namespace wag;

namespace {
// The component with work in every frame. Its speed is also the field that the template benchmark
// fills from JSON.
struct Spin : Component {
    float m_Speed = 1;
    float angle = 0;

protected:
    void OnFrame() override { angle += m_Speed * float(Time::Delta()); }
};
// Overrides no hook, so it shows what a component costs merely by being there.
struct Idle : Component {};
// Works in the fixed step instead of the frame, so the step's dispatch is part of the load too.
struct Stepper : Component {
    int steps = 0;

protected:
    void OnStep() override { ++steps; }
};
} // namespace

static void BM_Frame2000Objects3Components(benchmark::State& state) {
    Engine e({.deterministic = true, .headless = true});
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = e.CreateObject("o" + std::to_string(i));
        o->AddComponent<Spin>();
        o->AddComponent<Idle>();
        o->AddComponent<Stepper>();
    }
    // One untimed frame takes the first-frame work of 2,000 new objects out of the figure.
    e.RunFrame();
    for (auto _ : state)
        e.RunFrame();
}
BENCHMARK(BM_Frame2000Objects3Components)->Unit(benchmark::kMillisecond);

static void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
    // These names must equal the "type" strings in the template below. Stepper is not registered
    // because the template does not use it.
    TypeRegistry::Register<Spin>("Spin").Field("m_Speed", &Spin::m_Speed);
    TypeRegistry::Register<Idle>("Idle");
    // The root and its 199 children make up the 200 objects. Each child overrides the default
    // speed of 1 with 2, so setting a field is timed as well.
    Json root = {{"name", "Root"}, {"children", Json::array()}};
    for (int i = 0; i < 199; ++i)
        root["children"].push_back(
            {{"name", "Part " + std::to_string(i)},
             {"position", {i * 0.1, 0, 0}},
             {"components", {{{"type", "Spin"}, {"m_Speed", 2}}, {{"type", "Idle"}}}}});
    auto t = Templates::FromText(root.dump(), "bench");
    Engine e({.deterministic = true, .headless = true});
    for (auto _ : state) {
        SceneObject* o = Templates::Instantiate(*t);
        benchmark::DoNotOptimize(o);
        // Removing the copy and running a frame happen off the clock, so only Instantiate is
        // measured and copies are not left to pile up between iterations.
        state.PauseTiming();
        e.Destroy(o);
        e.RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
