// What one effect costs the frame that asks for it, in silent mode (the headless runs): a name
// already cached, and a first play that reads the file. Clips are made in a scratch folder.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioTypes.h"
#include "tests/audio/TestSounds.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// One run of the game with its manager; undone when the benchmark ends.
class SoundRun {
public:
    SoundRun() {
        fs::create_directories(m_dir.Path() / "Sounds" / "Sfx");
        wag::test::WriteSineWav(m_dir.Path() / "Sounds" / "Sfx" / "pop.wav", 0.25);
        fs::copy_file(fs::path(WAGWELL_RESOURCES_DIR) / "AudioManager.json",
                      m_dir.Path() / "AudioManager.json");
        m_oldRoot = wag::Resources::Root();
        wag::Resources::SetRoot(m_dir.Path());
        wag::RegisterTemplateLoader();
        wag::RegisterAudioTypes();
        RegisterAudioGameTypes();
        wag::AudioDevice::Open(wag::AudioMode::Silent);
        wag::Store::ResetForTests();
        wag::Store::Open(m_dir.Path() / "store.sqlite");
        manager = AudioManager::CreateFromTemplate();
    }
    ~SoundRun() {
        m_engine.reset();
        wag::Store::ResetForTests();
        wag::AudioDevice::Close();
        wag::Templates::ClearCache();
        wag::Resources::SetRoot(m_oldRoot);
    }
    AudioManager* manager = nullptr;

private:
    wag::test::TempDir m_dir;
    fs::path m_oldRoot;
    std::unique_ptr<wag::Engine> m_engine =
        std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
};

// Finished one-shots are swept every so often, as the frame would, so the channel does not grow.
constexpr int SWEEP_EVERY = 256;

void PlaySfxCached(benchmark::State& state) {
    SoundRun run;
    if (!run.manager) state.SkipWithError("no audio manager");
    run.manager->CacheSfx("pop");
    int n = 0;
    for (auto _ : state) {
        run.manager->PlaySfx("pop");
        if (++n % SWEEP_EVERY == 0) run.manager->StopSfx();
    }
}
BENCHMARK(PlaySfxCached);

void PlaySfxFirstLoad(benchmark::State& state) {
    SoundRun run;
    if (!run.manager) state.SkipWithError("no audio manager");
    int n = 0;
    for (auto _ : state) {
        run.manager->ClearCacheClip();
        run.manager->PlaySfx("pop");
        if (++n % SWEEP_EVERY == 0) run.manager->StopSfx();
    }
}
BENCHMARK(PlaySfxFirstLoad);

} // namespace
BENCHMARK_MAIN();
