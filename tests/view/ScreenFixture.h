/*
 * Starts the app on its own data directory and lets a test step frames until an event or condition
 * turns up. SetUp clears the static view, user and store state, then attaches the scripted input
 * and the event listener before booting, so events raised during the boot are recorded too. Screen
 * events are kept as "scene:event", which Saw searches, and scene loads as "scene:mode". TearDown
 * detaches the listener, clears the same static state and deletes the directory.
 */
#pragma once
// Boots the real game content headless (deterministic clock) with a throw-away saved game, and
// records the screen events.
#include "apps/common/Boot.h"
#include "engine/core/Events.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/data/User.h"
#include "game/view/Controller.h"
#include "game/view/Manager.h"
#include "game/view/ManagerObject.h"
#include "tests/core/RunUntil.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace wag::test {

// A layered scene made in code, with a canvas and a controller of the given name.
class TestController : public Lumo::View::Controller {
public:
    std::string name;
    std::vector<std::string> calls;
    std::string SceneName() const override { return name; }
    void OnActive(const std::any&) override { calls.push_back("active"); }
    void OnShown() override { calls.push_back("shown"); }
    void OnHidden() override { calls.push_back("hidden"); }
    void OnReFocus() override { calls.push_back("refocus"); }
    // The call is noted before the base class handles the key, so "back" comes ahead of any calls
    // that handling causes.
    void OnKeyBack() override {
        calls.push_back("back");
        Controller::OnKeyBack();
    }
};

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running side by side out of each other's saves.
        dir = std::filesystem::temp_directory_path() /
              ("wagwell-screens-" + std::to_string(std::random_device{}()));
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        engine.Service<InputSystem>().SetSource(&input);
        listener = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "screen")
                screens.push_back(f["scene"].get<std::string>() + ":" + f["event"].get<std::string>());
            if (kind == "scene_loaded")
                loads.push_back(f["scene"].get<std::string>() + ":" + f["mode"].get<std::string>());
        });
        AppOptions o;
        o.dataDir = dir;
        o.scene = bootScene;
        Boot(engine, o);
    }
    void TearDown() override {
        // The callback captures this fixture, so it must not stay registered once the fixture is
        // gone.
        Events::RemoveListener(listener);
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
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
    // Searches everything since SetUp, so an event from an earlier visit to the scene also counts.
    bool Saw(const std::string& screenEvent) const {
        return std::find(screens.begin(), screens.end(), screenEvent) != screens.end();
    }
    static TestController* Layered(const std::string& sceneName, bool fullScreen = false);

    // Read once, in SetUp; a derived fixture that wants another scene has to set it before then.
    std::string bootScene = "Main";
    Engine engine{{.deterministic = true, .headless = true}};
    ScriptedInput input;
    std::filesystem::path dir;
    std::vector<std::string> screens, loads;
    int listener = 0;
};

} // namespace wag::test
