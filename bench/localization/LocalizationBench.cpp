// The translation table: loading all of it (at boot, target under 5 ms) and one lookup (each time a
// label is set: scene start, tool hand-over, language change).
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "game/ui/Localizes.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Sets up the resources, a store and a language for one benchmark, and undoes the store and its
// directory on the way out. Each benchmark declares it first, so it outlives everything else
// there.
struct ShippedContent {
    ShippedContent() {
        wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        // The process id in the name keeps two runs at the same time out of each other's store.
        dir = fs::temp_directory_path() / ("wagwell-loc-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        wag::Store::Open(dir / "store.sqlite");
        // Comes after Store::Open because the current language is kept in the store.
        Localizes::SetLanguage(SupportedLanguage::German);
    }
    // The store is reset before its directory is removed, since its file lies inside.
    ~ShippedContent() {
        wag::Store::ResetForTests();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Each pass empties the table first, so LoadData does the whole load again. The log capture spans
// all passes, and a single error in any of them marks the result as failed.
void LoadWholeTable(benchmark::State& state) {
    ShippedContent content;
    wag::LogCapture log;
    for (auto _ : state) {
        Localizes::ResetForTests();
        Localizes::LoadData();
        benchmark::DoNotOptimize(Localizes::datas().data());
    }
    if (log.ErrorCount() != 0) state.SkipWithError("the table did not load cleanly");
    state.counters["rows"] = double(Localizes::datas().size());
}
BENCHMARK(LoadWholeTable)->Unit(benchmark::kMillisecond);

// In the current language: the store read included.
void GetStringCurrentLanguage(benchmark::State& state) {
    ShippedContent content;
    Localizes::LoadData();
    const std::string key = "TUT_18_2";
    for (auto _ : state)
        benchmark::DoNotOptimize(Localizes::GetString(key));
}
BENCHMARK(GetStringCurrentLanguage);

// Passes the language in, so the gap between this figure and the one above shows roughly what
// finding the current language costs.
void GetStringGivenLanguage(benchmark::State& state) {
    ShippedContent content;
    Localizes::LoadData();
    const std::string key = "TUT_18_2", language = SupportedLanguage::Korean;
    for (auto _ : state)
        benchmark::DoNotOptimize(Localizes::GetString(key, language));
}
BENCHMARK(GetStringGivenLanguage);

} // namespace

BENCHMARK_MAIN();
