// One fixed step of a busy level: 100 static trigger volumes on a grid and 50 kinematic tools
// sliding across it, each moved every step. Goal: under 0.5 ms a step.
#include "engine/physics/PhysicsWorld.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace wag;

// Holds the scene directly in a PhysicsWorld, with no scene objects or components, so the figure
// is the cost of the world alone.
struct Level {
    PhysicsWorld world;
    std::vector<ColliderId> tools;
    int frame = 0;

    Level() {
        for (int i = 0; i < 100; ++i) {
            ColliderDesc d;
            // Box takes half extents: 0.4 gives a hole 0.8 wide, and on a grid of one unit
            // neighbours stay 0.2 apart.
            d.shape = ShapeDesc::Box({0.4f, 0.4f, 0.4f});
            d.pose.position = {float(i % 10) - 4.5f, 0, float(i / 10) - 4.5f};
            d.isTrigger = true;
            world.AddCollider(d);
        }
        for (int i = 0; i < 50; ++i) {
            ColliderDesc d;
            d.shape = i % 2 ? ShapeDesc::Sphere(0.2f) : ShapeDesc::Box({0.15f, 0.15f, 0.15f});
            d.body = BodyKind::Kinematic;
            // The tools get no pose here; the ids are kept so that MoveTools can place them, first
            // at the end of the constructor and then before each step.
            tools.push_back(world.AddCollider(d));
        }
        MoveTools();
    }

    // Follows a fixed path that depends only on the number of calls, so runs are repeatable. On
    // the first call tool 1 has phase 0.7 and lands near (3.09, 0.06, 2.95).
    void MoveTools() {
        const float t = float(frame++) * 0.02f;
        for (size_t i = 0; i < tools.size(); ++i) {
            const float phase = float(i) * 0.7f;
            const glm::vec3 p{4.8f * std::sin(t * 0.9f + phase), 0.1f * std::sin(t + phase),
                              4.8f * std::cos(t * 0.6f + phase * 1.3f)};
            world.SetPose(tools[i], p, glm::angleAxis(t + phase, glm::vec3(0, 1, 0)));
        }
    }
};

void BM_StepTriggersAndKinematicTools(benchmark::State& state) {
    Level level;
    size_t events = 0;
    for (auto _ : state) {
        level.MoveTools();
        level.world.Step(0.02f);
        // The events are taken after every step, inside the timed loop, so handing them over is
        // part of the step's cost.
        events += level.world.TakeTriggerEvents().size();
    }
    state.counters["events/step"] = benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_StepTriggersAndKinematicTools)->Unit(benchmark::kMicrosecond);

// Casts along the grid's diagonal, over the centres of ten holes. No step runs first, so the query
// sees the level as it was built.
void BM_SphereCastAllThroughGrid(benchmark::State& state) {
    Level level;
    for (auto _ : state)
        benchmark::DoNotOptimize(level.world.SphereCastAll({-6, 0, -6}, 0.03f, {1, 0, 1}, 100.0f));
}
BENCHMARK(BM_SphereCastAllThroughGrid)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
