#pragma once
// The real game booted headless (deterministic clock, throw-away saved game) up to the home screen,
// with one journal of what the popups do: screen events, links handed to the system, saves, errors
// and the game's own log lines. Links are never really opened.
#include "apps/common/Boot.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"
#include "game/data/User.h"
#include "game/view/Manager.h"
#include "tests/core/RunUntil.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace wag::test {

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wagwell-popups-" + std::to_string(std::random_device{}()));
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        Platform::SetUrlLaunchEnabled(false);
        engine.Service<InputSystem>().SetSource(&input);
        listener = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "screen")
                journal.push_back(f["scene"].get<std::string>() + ":" + f["event"].get<std::string>());
            else if (kind == "url_opened")
                journal.push_back("url " + f["url"].get<std::string>());
            else if (kind == "store_saved")
                journal.push_back("store saved");
            else if (kind == "sound_played")
                journal.push_back("sound " + f["clip"].get<std::string>());
        });
        previousSink = Log::SetSink([this](const LogEntry& e) {
            journal.push_back((e.level == LogLevel::Error ? "error " : "log ") + e.text);
        });
        AppOptions o;
        o.dataDir = dir;
        Boot(engine, o);
        ASSERT_TRUE(RunUntil([&] { return Saw("Home:shown"); })) << "the game never showed Home";
        journal.clear();
    }
    void TearDown() override {
        Events::RemoveListener(listener);
        Log::SetSink(previousSink);
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        Platform::SetUrlLaunchEnabled(true);
        std::filesystem::remove_all(dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    // Runs until the condition holds, at most `limit` frames; true if it held.
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        return RunFramesUntil(engine, condition, limit);
    }
    bool Saw(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    size_t Count(const std::string& line) const {
        return size_t(std::count(journal.begin(), journal.end(), line));
    }
    // The journal lines of one kind ("screen" lines hold a colon and no space).
    std::vector<std::string> Screens() const {
        std::vector<std::string> out;
        for (const auto& l : journal)
            if (l.find(' ') == std::string::npos) out.push_back(l);
        return out;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : journal)
            if (l.rfind("error ", 0) == 0) out.push_back(l);
        return out;
    }

    // Opens a layered scene and waits until its show animation has finished.
    void Open(const std::string& scene, std::any data = {}) {
        Lumo::View::Manager::Add(scene, std::move(data));
        ASSERT_TRUE(RunUntil([&] { return Saw(scene + ":shown"); })) << scene << " never showed";
    }
    SceneObject* Find(const std::string& name) const { return engine.FindByName(name); }
    // A finger tap on the middle of the named element, as a player would: press, a frame, release.
    void Tap(const std::string& name) {
        SceneObject* o = Find(name);
        ASSERT_NE(o, nullptr) << "nothing active named " << name;
        auto at = UiSystem::Of(engine).Locate(*o);
        ASSERT_TRUE(at.has_value()) << name << " is not on screen";
        input.Press(*at);
        engine.RunFrame();
        input.Release();
        Frames(2);
    }
    void Back() {
        input.Back();
        Frames(2);
    }
    template <class T> T* Top() const { return dynamic_cast<T*>(Lumo::View::Manager::TopController()); }
    // Runs until every screen change has ended.
    bool Settle() {
        return RunUntil([] { return !Lumo::View::Manager::InTransition(); });
    }

    Engine engine{{.deterministic = true, .headless = true}};
    ScriptedInput input;
    std::filesystem::path dir;
    std::vector<std::string> journal;
    int listener = 0;
    Log::Sink previousSink;
};

} // namespace wag::test
