// Cold start to the first frame of "Home" (fades set to 0 so only the work is timed), and saving the
// player record.
#include "apps/common/Boot.h"
#include "engine/core/Events.h"
#include "engine/store/Store.h"
#include "game/data/User.h"
#include "game/view/Manager.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace wag;
using Lumo::View::Manager;

namespace {
// Each benchmark empties its own subfolder, "boot" or "save", so neither disturbs the other's
// files.
std::filesystem::path BenchDir() {
    auto d = std::filesystem::temp_directory_path() / "wagwell-view-bench";
    std::filesystem::create_directories(d);
    return d;
}
} // namespace

static void BM_ColdStartToHome(benchmark::State& state) {
    for (auto _ : state) {
        // The clean-up is untimed, but it must happen in every round: without it the second boot
        // would find the data and static state of the first.
        state.PauseTiming();
        std::filesystem::remove_all(BenchDir() / "boot");
        Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        state.ResumeTiming();
        bool home = false;
        // Added before the engine exists, so the event cannot be missed. It holds `home` by
        // reference and so has to be removed before this round ends.
        int id = Events::AddListener([&](std::string_view kind, const Json& f) {
            if (kind == "screen" && f["scene"] == "Home" && f["event"] == "active") home = true;
        });
        {
            Engine engine({.deterministic = true, .headless = true});
            AppOptions o;
            o.dataDir = BenchDir() / "boot";
            Boot(engine, o);
            int frames = 0;
            // Gives up after 600 frames. On success `frames` is the number of frames run; if
            // "Home" never shows it ends at 601, since the last failing test still increments it.
            while (!home && frames++ < 600) {
                engine.RunFrame();
                // The boot routine sets the real timings on its first frame; zero them after it.
                Manager::SetSceneFadeOutDuration(0);
                Manager::SetSceneFadeInDuration(0);
            }
            state.counters["frames"] = frames;
            // Paused before the scope closes, so destroying the engine is not timed. The timer is
            // resumed after the listener is gone because the next round starts by pausing it.
            state.PauseTiming();
        }
        Events::RemoveListener(id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToHome)->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_UserSave(benchmark::State& state) {
    Store::ResetForTests();
    User::ResetForTests();
    std::filesystem::remove_all(BenchDir() / "save");
    Engine engine({.deterministic = true, .headless = true});
    Store::Open(BenchDir() / "save" / "store.sqlite");
    // Touched once before the loop, so any first-access work is not counted as part of a save.
    User::data();
    int coins = 0;
    for (auto _ : state) {
        // A new amount every round, so no save is handed the same record as the one before.
        User::data().money = ++coins;
        User::Save();
    }
    Store::ResetForTests();
    User::ResetForTests();
}
BENCHMARK(BM_UserSave)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
