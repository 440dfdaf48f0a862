/*
 * SetUp registers builders for two scenes, loads "Base", waits until it is shown and the shield is
 * down, then empties the journal, so a test starts from a settled stack and a blank log. A
 * JournalPage on either scene's root turns its hooks into "name:call" lines in one shared vector,
 * which tests poll through Has and Count while Frames and RunUntil drive the engine. The builders
 * read the fixture's members when a scene is made, so `setUp` and `windowUnderCanvas` must be
 * filled before the manager is asked for "Layer". Now() samples the window between frames or from
 * inside a hook.
 */
#pragma once
// A main scene and one layered scene made in code; the layered one's "Window" carries the
// animation under test, set up by `setUp` before the scene's first frame. No fades, so each request
// is only its show or hide.
#include "apps/common/Boot.h"
#include "engine/core/Clock.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/view/Controller.h"
#include "game/view/Manager.h"
#include "tests/core/RunUntil.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wag::test {

using Lumo::View::Manager;

class JournalPage : public Lumo::View::Controller {
public:
    std::string name;
    std::vector<std::string>* journal = nullptr;
    // Runs inside the hook itself, so a listener can read the window's pose at that very moment
    // instead of a frame later.
    std::function<void(const std::string&)> onLine;
    std::string SceneName() const override { return name; }
    void OnActive(const std::any&) override { Write("active"); }
    void OnShown() override { Write("shown"); }
    void OnHidden() override { Write("hidden"); }

private:
    void Write(const std::string& call) {
        const std::string line = name + ":" + call;
        // The journal is written before the listener runs, so a callback that asks Has about its
        // own line finds it. Either may be unset; the line is then dropped on that side.
        if (journal) journal->push_back(line);
        if (onLine) onLine(line);
    }
};

class TransitionFixture : public ::testing::Test {
public:
    static constexpr float LENGTH = 0.2f; // 12 frames

    void SetUp() override {
        Manager::ResetForTests();
        RegisterAllTypes();
        engine.Service<Screen>().sizePx = {720, 1280};
        engine.Service<InputSystem>().SetSource(&input);
        SceneManager::RegisterBuilder("Base", [this](Scene&) {
            SceneObject* root = Engine::Current().CreateObject("Base");
            Engine::Current().CreateObject("Canvas", root)->AddComponent<Canvas>();
            auto* page = root->AddComponent<JournalPage>();
            page->name = "Base";
            page->journal = &journal;
        });
        SceneManager::RegisterBuilder("Layer", [this](Scene&) {
            Engine& e = Engine::Current();
            SceneObject* root = e.CreateObject("Layer");
            SceneObject* canvas = e.CreateObject("Canvas", root);
            canvas->AddComponent<Canvas>();
            // Under the canvas, or beside it (then no canvas encloses the window).
            SceneObject* w = e.CreateObject("Window", windowUnderCanvas ? canvas : root);
            window = w;
            auto* rect = w->AddComponent<RectTransform>();
            rect->m_SizeDelta = {400, 300};
            rect->m_AnchoredPosition = {0, 50};
            auto* page = root->AddComponent<JournalPage>();
            page->name = "Layer";
            page->journal = &journal;
            // Looks up the fixture's `onLine` at call time, so a test may set it after the page
            // exists. "Base" is not wired to it: its lines reach the journal alone.
            page->onLine = [this](const std::string& line) {
                if (onLine) onLine(line);
            };
            // Last, when the page has its name and the window its rect, so `setUp` can add an
            // animation and hand the page a reference to it.
            if (setUp) setUp(*w, *page);
        });
        Manager::SetSceneFadeOutDuration(0);
        Manager::SetSceneFadeInDuration(0);
        Manager::SetSceneAnimationDuration(LENGTH);
        Manager::Load("Base");
        ASSERT_TRUE(RunUntil([this] { return Has("Base:shown") && !Manager::IsActiveShield(); }));
        journal.clear();
    }
    void TearDown() override {
        // A test may have paused time with a scale of 0; the scale is set through a static call,
        // so it is put back for the next test.
        Time::SetScale(1);
        Manager::ResetForTests();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        return RunFramesUntil(engine, condition, limit);
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    size_t Count(const std::string& line) const {
        return size_t(std::count(journal.begin(), journal.end(), line));
    }

    struct Pose {
        glm::vec2 position{0};
        glm::vec3 scale{1};
        float alpha = 1;
    };
    // A window that is gone gives the default pose, position 0 and alpha 1, instead of failing.
    // Alpha 1 also stands for a window without a CanvasGroup.
    Pose Now() const {
        Pose p;
        SceneObject* w = window.Get();
        if (!w) return p;
        p.position = w->GetComponent<RectTransform>()->m_AnchoredPosition;
        p.scale = w->GetTransform().LocalScale();
        if (auto* group = w->GetComponent<CanvasGroup>()) p.alpha = group->m_Alpha;
        return p;
    }

    std::vector<std::string> journal; // before the engine: its teardown still runs hooks
    // Declared before the engine like the journal: members are destroyed in reverse order, so
    // hooks run by the engine's teardown still find it alive.
    std::function<void(const std::string&)> onLine;
    std::function<void(SceneObject& window, Lumo::View::Controller& page)> setUp;
    bool windowUnderCanvas = true;
    Ref<SceneObject> window;
    Engine engine{{.deterministic = true, .headless = true}};
    ScriptedInput input;
};

} // namespace wag::test
