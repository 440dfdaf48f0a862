#pragma once
// The real audio manager template over a scratch content folder of made-up clips, a scratch saved
// game and a silent device; every sound shows as "channel:name@volume" (plus " loop").
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioTypes.h"
#include "tests/audio/TestSounds.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace wag::test {

// Lengths tell the clips apart: a voice and an effect of one name differ.
struct MadeClip {
    const char* folder;
    const char* name;
    double seconds;
};
inline const MadeClip MADE_CLIPS[] = {
    {"Bgm", "bgm", 2.0},    {"Bgm", "BGM", 3.0},      {"Sfx", "sfx_button_tap", 0.1},
    {"Sfx", "pop", 0.25},   {"Sfx", "ding", 0.5},     {"Sfx", "Done task", 0.75},
    {"Sfx", "shared", 0.3}, {"Voice", "shared", 0.6}, {"Voice", "hello", 0.4},
};

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = Resources::Root();
        namespace fs = std::filesystem;
        for (const char* folder : {"Bgm", "Sfx", "Voice"})
            fs::create_directories(m_dir.Path() / "Sounds" / folder);
        for (const MadeClip& c : MADE_CLIPS)
            WriteSineWav(m_dir.Path() / "Sounds" / c.folder / (std::string(c.name) + ".wav"), c.seconds);
        fs::copy_file(fs::path(WAGWELL_RESOURCES_DIR) / "AudioManager.json",
                      m_dir.Path() / "AudioManager.json");
        Resources::SetRoot(m_dir.Path());
        Templates::ClearCache();
        RegisterTemplateLoader();
        RegisterAudioTypes();
        RegisterUiTypes();
        RegisterAudioGameTypes();
        Random::Seed(7);
        ASSERT_EQ(AudioDevice::Open(AudioMode::Silent), AudioMode::Silent);
        Store::ResetForTests();
        Store::Open(StoreFile());
        StartRun();
    }
    void TearDown() override {
        m_engine.reset();
        Store::ResetForTests();
        AudioDevice::Close();
        AudioDevice::SetMasterVolume(1.0f);
        Templates::ClearCache();
        Resources::SetRoot(m_oldRoot);
    }

    std::filesystem::path StoreFile() const { return m_dir.Path() / "store.sqlite"; }

    // A fresh engine (a new run of the app); the manager comes only when asked.
    void StartRun() {
        m_engine.reset();
        m_engine = std::make_unique<Engine>(EngineOptions{.deterministic = true, .headless = true});
    }
    // A restart of the app: the unsaved store is dropped and read back from disk.
    void Restart() {
        m_engine.reset();
        Store::ResetForTests();
        Store::Open(StoreFile());
        StartRun();
    }
    AudioManager& Manager() {
        if (!AudioManager::instance()) AudioManager::CreateFromTemplate();
        AudioManager* m = AudioManager::instance();
        EXPECT_NE(m, nullptr) << "the template made no manager";
        return *m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_engine->RunFrame();
    }
    // The sounds played since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (size_t i = m_seen; i < m_played.Events().size(); ++i) {
            const Json& e = m_played.Events()[i];
            std::ostringstream s;
            s << e.value("channel", "?") << ":" << e.value("name", "?") << "@"
              << std::round(e["volume"].get<double>() * 1000) / 1000
              << (e["loop"].get<bool>() ? " loop" : "");
            out.push_back(s.str());
        }
        m_seen = m_played.Events().size();
        return out;
    }
    const Json& LastPlayed() const { return m_played.Events().back(); }
    std::filesystem::path ClipFile(const std::string& folder, const std::string& name) const {
        return m_dir.Path() / "Sounds" / folder / (name + ".wav");
    }

    TempDir m_dir;
    std::filesystem::path m_oldRoot;
    EventRecorder m_played{"sound_played"};
    size_t m_seen = 0;
    std::unique_ptr<Engine> m_engine;
};

} // namespace wag::test
