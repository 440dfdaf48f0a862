#include "engine/geom/MeshCut.h"
#include "engine/geom/Primitives.h"
#include "engine/geom/Rope.h"

#include <benchmark/benchmark.h>

namespace {

// A claw-sized cut happens once per tap; it must fit well inside a frame.
void CutSphere24x16(benchmark::State& state) {
    const wag::MeshData sphere = wag::MakeSphere(0.5f, 24, 16);
    for (auto _ : state) {
        wag::CutResult r = wag::CutMesh(sphere, {0.1f, 0.05f, 0}, {0.8f, 0.3f, 0.1f});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(CutSphere24x16)->Unit(benchmark::kMicrosecond);

void RopeStep64(benchmark::State& state) {
    wag::Rope rope({0, 0, 0}, {0, -1, 0}, 64);
    for (auto _ : state) {
        rope.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(rope.Points().data());
    }
}
BENCHMARK(RopeStep64)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
