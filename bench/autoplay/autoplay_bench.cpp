// The engine's frame while the autoplayer plays level 1 headless: game logic, physics, tweens and
// animation, without drawing (the goal: under 0.5 ms a frame). Each run boots a new player, taps
// Play and times every frame of the level scene. bench/autoplay/run.sh adds the window app's frame
// rate and the memory of a whole run.
#include "apps/autoplay/Autoplayer.h"
#include "apps/common/Boot.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/data/User.h"
#include "game/level/GameController.h"
#include "game/view/Manager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

using namespace wag;

static void BM_AutoplayLevel1Frame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "wagwell-autoplay-bench";
    std::vector<double> frames; // seconds, every level frame of every run
    // The game's messages would only slow the frames they fall in.
    Log::Sink previous = Log::SetSink([](const LogEntry&) {});
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        double run = 0;
        {
            Engine engine({.deterministic = true, .headless = true});
            ScriptedInput input;
            engine.Service<InputSystem>().SetSource(&input);
            AppOptions o;
            o.dataDir = dir;
            o.resources = WAGWELL_RESOURCES_DIR;
            Boot(engine, o);
            AutoplayPlan plan;
            plan.levels = {1};
            Autoplayer player(engine, input, plan);
            while (!player.Finished()) {
                player.BeforeFrame();
                const bool inLevel = GameController::instance() != nullptr;
                const auto start = std::chrono::steady_clock::now();
                engine.RunFrame();
                const double took =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (inLevel) frames.push_back(took), run += took;
            }
            if (player.Failed()) state.SkipWithError(player.Failure().c_str());
        }
        state.SetIterationTime(run);
    }
    Log::SetSink(std::move(previous));
    std::filesystem::remove_all(dir);
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) return;
    double sum = 0;
    for (double f : frames)
        sum += f;
    state.counters["frames"] = double(frames.size());
    state.counters["mean_ms"] = sum / double(frames.size()) * 1e3;
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1e3;
    state.counters["max_ms"] = frames.back() * 1e3;
}
BENCHMARK(BM_AutoplayLevel1Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
