// From the home screen into a level to its first frame, fades set to 0 so only the work is timed:
// the scene load, the level template, its tools and the task bar. Target: under 100 ms.
#include "apps/common/Boot.h"
#include "bench/common/SceneOpen.h"
#include "engine/store/Store.h"
#include "game/app/SceneData.h"
#include "game/data/User.h"
#include "game/view/Manager.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace wag;
using Lumo::View::Manager;

using wag::bench::RunUntilActive;

static void BM_HomeToLevelFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "wagwell-level-bench";
    std::filesystem::remove_all(dir);
    Manager::ResetForTests();
    User::ResetForTests();
    Store::ResetForTests();
    Engine engine({.deterministic = true, .headless = true});
    AppOptions o;
    o.dataDir = dir;
    Boot(engine, o);
    if (!RunUntilActive(engine, "Home")) state.SkipWithError("the home screen never came");
    for (auto _ : state) {
        Manager::Load("Game", LevelData(LevelType::NORMAL));
        if (!RunUntilActive(engine, "Game")) state.SkipWithError("the level never came");
        engine.RunFrame(); // its first frame
        state.PauseTiming();
        Manager::Load("Home", HomeSceneData(LevelData(LevelType::NORMAL), SceneType::START));
        RunUntilActive(engine, "Home");
        engine.RunFrame();
        state.ResumeTiming();
    }
    Manager::ResetForTests();
    User::ResetForTests();
    Store::ResetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HomeToLevelFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
