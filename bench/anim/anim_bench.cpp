// Frame cost of animation: many clip players on three-curve looping clips, and many state machines
// running a three-clip 1-D blend with transitions to test. Each iteration is one whole engine frame.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/core/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace wag;

namespace {

// Takes the clips' event so the bench measures dispatch, not error logging.
struct Listener : Component {
    // The clips name this operation in their event at 0.5 s; its empty body leaves only the cost
    // of finding and calling it.
    void Nothing() {}
};

// Both benchmarks call this before they build any objects. The operation name has to match the
// "Nothing" in the clip text, since the event finds its target by that string.
void Register() {
    RegisterAnimationComponents();
    TypeRegistry::Register<Listener>("BenchListener").Operation("Nothing", &Listener::Nothing);
}

std::string Clip(float x) {
    const std::string v = std::to_string(x);
    return R"({"wrap": "loop", "length": 1, "curves": [
      {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [)" +
           v +
           R"(, 1, 0]}, {"time": 1, "value": [0, 0, 0]}]},
      {"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]},
      {"path": "Body", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1.2, 0.8, 1.2]},
                                                    {"time": 1, "value": [1, 1, 1]}]}],
      "events": [{"time": 0.5, "operation": "Nothing"}]})";
}

// The child has to be called "Body", because the rotation and scale curves address it by that
// path. The Listener sits on the same object that later gets the player or state machine.
SceneObject* Pet(Engine& e, int i) {
    SceneObject* o = e.CreateObject("Pet" + std::to_string(i));
    o->AddComponent<Listener>();
    e.CreateObject("Body", o);
    return o;
}

void BM_ClipPlayers(benchmark::State& state) {
    Register();
    Engine e({.deterministic = true, .headless = true});
    auto clip = AnimationClip::FromText(Clip(2), "bench.anim.json");
    for (int i = 0; i < state.range(0); ++i) {
        auto* p = Pet(e, i)->AddComponent<ClipPlayer>();
        p->AddClip(clip);
        p->Play();
        // Spreads the starting points by a millisecond per pet, so the clips do not all sample the
        // same time or reach their event in the same frame. Pet 250 starts at 0.25 s.
        p->DefaultState()->time = 0.001 * i;
    }
    for (auto _ : state)
        e.RunFrame();
    // Counts one item per pet per frame, so the rates at 100 and 1000 pets can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClipPlayers)->Arg(100)->Arg(1000);

void BM_StateMachines(benchmark::State& state) {
    Register();
    Engine e({.deterministic = true, .headless = true});
    // Blend stays below 2 in this bench, so the transition that asks for more than 5 cannot fire,
    // and no code here raises Go. The conditions are there to be tested, not met.
    auto ctrl = AnimController::FromText(R"({
      "parameters": [{"name": "Blend", "type": "float"}, {"name": "Go", "type": "trigger"}, {"name": "isUse", "type": "bool"}],
      "layers": [{"states": [
        {"name": "Pull", "blend": {"parameter": "Blend", "children": [
          {"threshold": 0, "clip": )" + Clip(0) +
                                             R"(}, {"threshold": 1, "clip": )" + Clip(1) +
                                             R"(}, {"threshold": 2, "clip": )" + Clip(2) + R"(}]}},
        {"name": "Idle", "clip": )" + Clip(3) +
                                             R"(}],
        "transitions": [
          {"from": "Pull", "to": "Idle", "conditions": [{"parameter": "Go"}]},
          {"from": "any", "to": "Pull", "conditions": [{"parameter": "isUse"}, {"parameter": "Blend", "mode": "greater", "threshold": 5}]}]}]
    })",
                                         "bench.controller.json");
    for (int i = 0; i < state.range(0); ++i) {
        auto* sm = Pet(e, i)->AddComponent<StateMachine>();
        sm->SetController(ctrl);
        // Gives the values 0 to 1.9 in steps of 0.1, so most pets fall between two thresholds: pet
        // 7 gets 0.7, between the first two clips, and pet 15 gets 1.5, between the last two.
        sm->SetFloat("Blend", float(i % 20) * 0.1f);
    }
    for (auto _ : state)
        e.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StateMachines)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
