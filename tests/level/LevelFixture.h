#pragma once
// Plays the real level scene headless against a copy of the game's content with small test tools
// and test levels added, and a stand-in home scene that records what it is handed. Fades are 0, the
// clock is deterministic (1/60 s a frame), and a journal collects what happens and when.
#include "apps/common/Boot.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "game/app/SceneData.h"
#include "game/data/User.h"
#include "game/level/Done.h"
#include "game/level/GameController.h"
#include "game/level/Level.h"
#include "game/level/Task.h"
#include "game/level/TaskController.h"
#include "game/ui/AudioManager.h"
#include "game/view/Controller.h"
#include "game/view/Manager.h"
#include "tests/core/Recorder.h"
#include "tests/core/RunUntil.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace wag::test {

// A tool that is done when the test says so; it writes "A in" / "A out" into the journal.
class FakeTool : public TaskController {
public:
    std::string m_Label;
    bool ready = false;
    static inline std::function<void(const std::string&)> journal;

    void UseTool(glm::vec3 pos, float time) override {
        if (journal) journal(m_Label + " in");
        TaskController::UseTool(pos, time);
    }
    void NonuseTool(glm::vec3 pos, float time) override {
        if (journal) journal(m_Label + " out");
        TaskController::NonuseTool(pos, time);
    }
    void Finish() {
        ready = true;
        NotifyIfDone();
    }

public:
    bool DoneAll() override { return ready; }
};

// The home scene's stand-in: it keeps each payload it is opened with.
class FakeHome : public Lumo::View::Controller {
public:
    static inline std::vector<HomeSceneData> arrivals;
    std::string SceneName() const override { return "Home"; }
    void OnActive(const std::any& data) override {
        const auto* home = std::any_cast<HomeSceneData>(&data);
        arrivals.push_back(home ? *home : HomeSceneData{});
    }
};

class LevelFixture : public ::testing::Test {
public:
    static constexpr double FRAME = 1.0 / 60;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wagwell-level-" + std::to_string(std::random_device{}()));
        res = dir / "res";
        oldRoot = Resources::Root();
        std::filesystem::create_directories(dir);
        std::error_code ec;
        std::filesystem::copy(
            WAGWELL_RESOURCES_DIR, res,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links, ec);
        if (ec) { // another file system: plain copies
            std::filesystem::remove_all(res);
            std::filesystem::copy(WAGWELL_RESOURCES_DIR, res, std::filesystem::copy_options::recursive);
        }
        Write("Scenes/Home.json", R"({"objects": [{"name": "Home", "components": [{"type": "FakeHome"}]}]})");
        for (const char* label : {"A", "B", "C"})
            WriteTool(std::string("Test/Tool ") + label, label);
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        Templates::ClearCache();
        FakeHome::arrivals.clear();
        engine_ = std::make_unique<Engine>(EngineOptions{.deterministic = true, .headless = true});
        journal.lines.clear();
        vibrations = 0;
        oldInterstitial = Done::RequestInterstitial;
        Done::RequestInterstitial = [this](int level) { Note("ad " + std::to_string(level)); };
        FakeTool::journal = [this](const std::string& line) { Note(line); };
        listener = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "sound_played" && f.contains("name") && f["channel"] == "sfx")
                Note("sound " + f["name"].get<std::string>());
            if (kind == "analytics_event") Note("analytics " + f["name"].get<std::string>());
            if (kind == "vibration") ++vibrations;
        });
    }

    void TearDown() override {
        Events::RemoveListener(listener);
        FakeTool::journal = {};
        Done::RequestInterstitial = oldInterstitial;
        engine_.reset();
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        Templates::ClearCache();
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = res / path;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(file); // a hard link: never write through it into the real content
        std::ofstream(file) << text;
    }
    void WriteTool(const std::string& path, const std::string& label) {
        Write(path + ".json", R"({"name": "Tool )" + label +
                                  R"(", "position": [0.4, 1.3, 0.1], "components": [
            {"type": "FakeTool", "m_Label": ")" +
                                  label + R"(", "m_image": "Sprites/Level/Tool 13"}]})");
    }
    // A level template with the given tool paths and, optionally, a slot list.
    void WriteLevel(const std::string& path, int id, const std::vector<std::string>& tools,
                    const std::string& extend = "") {
        std::string list;
        for (const auto& t : tools)
            list += (list.empty() ? "\"" : ", \"") + t + "\"";
        Write(path + ".json", R"({"name": "Level )" + std::to_string(id) + R"(", "components": [
            {"type": "Level", "m_id": )" +
                                  std::to_string(id) + R"(, "m_lstTask": [)" + list + "]}" +
                                  (extend.empty() ? "" : ", " + extend) + "]}");
    }

    // Boots into the home scene (the stand-in unless the test put the real one back) with the
    // content as written so far.
    void Boot() {
        AppOptions o;
        o.dataDir = dir / "data";
        o.resources = res;
        o.scene = "Home";
        wag::Boot(engine(), o);
        TypeRegistry::Register<FakeTool>("FakeTool")
            .Base<TaskController>()
            .Field("m_Label", &FakeTool::m_Label);
        TypeRegistry::Register<FakeHome>("FakeHome").Base<Lumo::View::Controller>();
        Lumo::View::Manager::SetSceneFadeInDuration(0);
        Lumo::View::Manager::SetSceneFadeOutDuration(0);
        Lumo::View::Manager::SetSceneAnimationDuration(0);
        Frames(2);
        if (!AudioManager::instance()) AudioManager::CreateFromTemplate();
        ASSERT_TRUE(FakeHome::arrivals.size() == 1u ||
                    Resources::LoadText("Scenes/Home")->find("FakeHome") == std::string::npos);
    }

    // Opens the level scene and runs until its first tool is in (or the scene gives up).
    void Open(std::any data) {
        Lumo::View::Manager::Load("Game", std::move(data));
        RunUntil([] { return GameController::instance() != nullptr; });
        Frames(2);
    }

    GameController& Game() { return *GameController::instance(); }
    FakeTool* CurrentTool() {
        return GameController::instance() ? dynamic_cast<FakeTool*>(Game().tool.Get()) : nullptr;
    }
    Task& Icon(int k) { return *Game().m_lstTask.at(size_t(k)).Get(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine().RunFrame();
    }
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        return wag::test::RunFramesUntil(engine(), condition, limit);
    }

    // Journal lines carry the frame they happened in, counted from Mark().
    void Mark() { markFrame = engine().GetClock().frame; }
    void Note(const std::string& what) {
        journal.Add(what + "@" + std::to_string(engine().GetClock().frame - markFrame));
    }

    // Made afresh in each SetUp, so a table of cases can start over with TearDown(); SetUp().
    std::unique_ptr<Engine> engine_;
    Engine& engine() { return *engine_; }
    Journal journal;
    uint64_t markFrame = 0;
    int vibrations = 0;
    std::filesystem::path dir, res, oldRoot;
    std::function<void(int)> oldInterstitial;
    int listener = 0;
};

} // namespace wag::test
