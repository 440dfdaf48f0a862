/*
 * Times the three costs of painting on a mesh: a brush stroke at a known point, a stroke placed by
 * a line that hits the surface, and the building of the surface itself. All three use the same
 * sphere and a 256x256 mask, and the two strokes share one model matrix. Each stroke benchmark
 * keeps its surface across iterations, so paint builds up on it.
 */
#include "engine/geom/Primitives.h"
#include "engine/paint/PaintSurface.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// Scales first, then lifts by 1: the local point (0.5, 0.3, 0) lands at (0.5, 1.24, 0). The uneven
// scale makes the ball an ellipsoid in the world.
const glm::mat4 MODEL = glm::scale(glm::translate(glm::mat4(1), {0, 1, 0}), {1, 0.8f, 1.2f});

// One frame's stroke: a 0.15 brush on a unit ball with a 256x256 mask. Goal: under 0.2 ms.
void PaintSphereStroke256(benchmark::State& state) {
    wag::PaintSurface surface(wag::MakeSphere(0.5f, 24, 16), 256, 256);
    wag::PaintSphere brush;
    brush.radius = 0.15f;
    brush.color = {1, 0, 0, 1};
    brush.opacity = 0.5f;
    brush.hardness = 0.5f;
    int i = 0;
    for (auto _ : state) {
        // Move around the ball so strokes keep changing texels.
        const float a = float(i++ % 64) * 0.1f;
        // The 64 steps of 0.1 make 6.3 radians, just over one full turn, before the path repeats.
        brush.center = glm::vec3(MODEL * glm::vec4(0.5f * std::cos(a), 0.3f, 0.5f * std::sin(a), 1));
        benchmark::DoNotOptimize(surface.Paint(brush, MODEL));
    }
}
BENCHMARK(PaintSphereStroke256)->Unit(benchmark::kMicrosecond);

void LineHitStroke256(benchmark::State& state) {
    wag::PaintSurface surface(wag::MakeSphere(0.5f, 24, 16), 256, 256);
    wag::PaintSphere brush;
    brush.radius = 0.15f;
    // Both points share x and z, so the line runs straight down from y 3 to y -1 and through the
    // ball, which spans y 0.6 to 1.4.
    const wag::LineHitter line{{0.2f, 3, 0.1f}, {0.2f, -1, 0.1f}};
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.PaintAlongLine(line, brush, MODEL));
}
BENCHMARK(LineHitStroke256)->Unit(benchmark::kMicrosecond);

// The sphere is made once outside the loop, so its cost stays out of the figure.
void BuildSurface256(benchmark::State& state) {
    const wag::MeshData ball = wag::MakeSphere(0.5f, 24, 16);
    for (auto _ : state) {
        wag::PaintSurface surface(ball, 256, 256);
        benchmark::DoNotOptimize(surface.Pixels().data());
    }
}
BENCHMARK(BuildSurface256)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
