// The engine's frame while the autoplayer plays a level headless: game logic, physics, tweens and
// animation, without drawing (the goal: under 0.5 ms a frame). Each run boots a new player, plays
// up to the level asked for through the home room, and times every frame of that level's scene:
// level 1 (tweezers, pliers), 5 (nail clippers), 6 (newspaper), 7 (X-ray), then each level from 11
// on, which bring in the washing, care, bandage, floss, skin and fur tools.
// bench/autoplay/run.sh adds the window app's frame rate and the memory of a whole run.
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

static void BM_AutoplayLevelFrame(benchmark::State& state) {
    const int level = int(state.range(0));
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
            for (int l = 1; l <= level; ++l)
                plan.levels.push_back(l);
            Autoplayer player(engine, input, plan);
            while (!player.Finished()) {
                player.BeforeFrame();
                // The counter holds the level in play until the home room pays for it.
                const bool inLevel =
                    GameController::instance() != nullptr && User::data().current_normal_level == level;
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
BENCHMARK(BM_AutoplayLevelFrame)
    ->Arg(1)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->DenseRange(11, 22)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
