// The same busy level through scene objects: 100 trigger volumes with a listening component each and
// 50 kinematic tools moved by their transforms, one physics step (transform push, world step, hooks
// to both objects). Goal: under 0.5 ms a step.
#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace wag;

// Adds every trigger hook to a total owned by someone else. The reference means that total must
// outlive the component.
class Counter : public Component {
public:
    explicit Counter(size_t& hooks) : m_hooks(hooks) {}

protected:
    void OnTriggerEnter(Component&) override { ++m_hooks; }
    void OnTriggerStay(Component&) override { ++m_hooks; }
    void OnTriggerExit(Component&) override { ++m_hooks; }

private:
    size_t& m_hooks;
};

// The member order matters: hooks is declared before the engine, so it is destroyed after it, and
// the counters' references stay valid while the engine takes its objects down.
struct Level {
    size_t hooks = 0;
    Engine e{{.deterministic = true, .headless = true}};
    std::vector<Transform*> tools;
    int step = 0;

    Level() {
        for (int i = 0; i < 100; ++i) {
            SceneObject* o = e.CreateObject("Hole");
            // Lays the holes out ten by ten, one unit apart and centred on the origin. Hole 37
            // sits at x 2.5, z -1.5. With boxes 0.8 wide, a gap of 0.2 is left between neighbours.
            o->GetTransform().SetPosition({float(i % 10) - 4.5f, 0, float(i / 10) - 4.5f});
            auto* box = o->AddComponent<BoxCollider>();
            box->m_Size = glm::vec3(0.8f);
            box->m_IsTrigger = true;
            o->AddComponent<Counter>(hooks);
        }
        // Even tools are boxes and odd ones spheres, 25 of each, so both shapes are tested against
        // the holes. Tools carry a Counter as well, so one overlap can count on both sides.
        for (int i = 0; i < 50; ++i) {
            SceneObject* o = e.CreateObject("Tool");
            if (i % 2)
                o->AddComponent<SphereCollider>()->m_Radius = 0.2f;
            else
                o->AddComponent<BoxCollider>()->m_Size = glm::vec3(0.3f);
            o->AddComponent<Rigidbody>()->m_IsKinematic = true;
            o->AddComponent<Counter>(hooks);
            tools.push_back(&o->GetTransform());
        }
        // Places the tools over the grid before the first step; otherwise they would all start at
        // the same spot.
        MoveTools();
    }

    // Each call moves time on by 0.02 s, the same length as the physics step. The phase of 0.7 per
    // tool spreads them out, and the reach of 4.8 stays just inside the grid's outer edge at 4.9.
    // At the first call tool 0 is at (0, 0, 4.8).
    void MoveTools() {
        const float t = float(step++) * 0.02f;
        for (size_t i = 0; i < tools.size(); ++i) {
            const float phase = float(i) * 0.7f;
            tools[i]->SetPosition({4.8f * std::sin(t * 0.9f + phase), 0.1f * std::sin(t + phase),
                                   4.8f * std::cos(t * 0.6f + phase * 1.3f)});
            tools[i]->SetRotation(glm::angleAxis(t + phase, glm::vec3(0, 1, 0)));
        }
    }
};

void BM_ComponentStepTriggersAndKinematicTools(benchmark::State& state) {
    Level level;
    auto& physics = level.e.Service<PhysicsSystem>();
    for (auto _ : state) {
        level.MoveTools();
        // Calls the system directly instead of running a frame, so the rest of the engine's frame
        // stays out of the figure.
        physics.OnPhysicsStep(level.e, 0.02);
    }
    // The average per step. The benchmark:: prefix is needed because Counter alone means the
    // component above.
    state.counters["hooks/step"] = benchmark::Counter(double(level.hooks) / double(state.iterations()));
}
BENCHMARK(BM_ComponentStepTriggersAndKinematicTools)->Unit(benchmark::kMicrosecond);

void BM_ComponentSphereCastThroughGrid(benchmark::State& state) {
    Level level;
    // The diagonal passes over the centres of ten holes, numbers 0, 11, 22 and so on to 99, so the
    // cast has many hits to collect.
    Ray ray{{-6, 0, -6}, glm::normalize(glm::vec3(1, 0, 1))};
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::SphereCastAll(ray, 0.03f, 100.0f));
}
BENCHMARK(BM_ComponentSphereCastThroughGrid)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
