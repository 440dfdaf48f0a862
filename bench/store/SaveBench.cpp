// Durable saves: WAL with a full sync per commit. Files go to $WAGWELL_BENCH_DIR (default: the
// system temp folder); point it at the storage you care about, since a RAM disk hides the sync.
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives a path inside a folder named after the process id, so two runs at the same time keep
// apart. An unset or empty variable falls back to the temp folder.
fs::path BenchFile(const char* name) {
    const char* dir = std::getenv("WAGWELL_BENCH_DIR");
    fs::path base = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
    fs::path file = base / ("wagwell-store-bench-" + std::to_string(getpid())) / name;
    // The whole folder goes, not just the file, so files SQLite keeps beside the database cannot
    // leak into a new run. The folder is absent when the path is returned.
    fs::remove_all(file.parent_path());
    return file;
}

void SaveOneChangedString(benchmark::State& state) {
    const fs::path file = BenchFile("one.sqlite");
    wag::KeyValueStore kv;
    if (!kv.Open(file)) state.SkipWithError("cannot open the store");
    for (int i = 0; i < 100; ++i)
        kv.SetInt("other " + std::to_string(i), i);
    kv.Save();
    std::string value(1024, 'x');
    size_t n = 0;
    for (auto _ : state) {
        // Flipping the lowest bit turns 'x' into 'y', and back again after 1024 rounds, so the
        // string always differs from the last one saved while its length stays the same.
        value[n++ % value.size()] ^= 1;
        kv.SetString("profile", value);
        if (!kv.Save()) state.SkipWithError("save failed");
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(SaveOneChangedString)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void SaveFiftySmallKeys(benchmark::State& state) {
    const fs::path file = BenchFile("fifty.sqlite");
    wag::KeyValueStore kv;
    if (!kv.Open(file)) state.SkipWithError("cannot open the store");
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Adding the round makes each of the fifty values new: "level 3 stars" is 4 in round 1 and
        // 5 in round 2.
        for (int i = 0; i < 50; ++i)
            kv.SetInt("level " + std::to_string(i) + " stars", round + i);
        if (!kv.Save()) state.SkipWithError("save failed");
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(SaveFiftySmallKeys)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
