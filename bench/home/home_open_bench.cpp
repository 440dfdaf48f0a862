// From a finished level back to the home screen's first frame, fades set to 0 so only the work is
// timed: the scene load, the room, the pets, the slots and shelf filled from the player's record,
// and the first reward panel (the level-complete panel, or the tip presentation after a level with a
// tip). Target: under 100 ms. bench/home/run.sh adds the window app's frames during the coin shower
// and the new-item sequence.
#include "apps/common/Boot.h"
#include "bench/common/SceneOpen.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/app/SceneData.h"
#include "game/data/User.h"
#include "game/view/Manager.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace wag;
using Lumo::View::Manager;

using wag::bench::RunUntilActive;

// The argument is the level just finished: 1 (the level-complete panel), 3 (a tip: its 3D note
// comes in front of the camera), 5 (a special level is offered next).
static void BM_LevelToHomeFirstFrame(benchmark::State& state) {
    const int level = int(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "wagwell-home-bench";
    std::filesystem::remove_all(dir);
    Manager::ResetForTests();
    User::ResetForTests();
    Store::ResetForTests();
    Log::Sink previous = Log::SetSink([](const LogEntry&) {});
    {
        Engine engine({.deterministic = true, .headless = true});
        AppOptions o;
        o.dataDir = dir;
        Boot(engine, o);
        if (!RunUntilActive(engine, "Home")) state.SkipWithError("the home screen never came");
        User::data().current_normal_level = level;
        for (auto _ : state) {
            state.PauseTiming();
            Manager::Load("Game", LevelData(level, LevelType::NORMAL));
            if (!RunUntilActive(engine, "Game")) state.SkipWithError("the level never came");
            engine.RunFrame();
            state.ResumeTiming();
            Manager::Load("Home", HomeSceneData(LevelData(level, LevelType::NORMAL), SceneType::COMPLETED));
            if (!RunUntilActive(engine, "Home")) state.SkipWithError("the home screen never came back");
            engine.RunFrame(); // its first frame
        }
    }
    Log::SetSink(std::move(previous));
    Manager::ResetForTests();
    User::ResetForTests();
    Store::ResetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelToHomeFirstFrame)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
