#pragma once
// The screen stack on its own: scenes made in code whose controllers write every call into a
// journal, a manager object with its own eases and colour (data/stack/ManagerObject.json), and short
// fades, so a request's phases are a few frames each.
#include "apps/common/Boot.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/app/LoadingController.h"
#include "game/view/Controller.h"
#include "game/view/Manager.h"
#include "game/view/ManagerObject.h"
#include "game/view/SceneAnimation.h"
#include "tests/core/RunUntil.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace wag::test {

using Lumo::View::Manager;
using Lumo::View::ManagerObject;
using ShieldState = ManagerObject::State;

struct Journal {
    std::vector<std::string> lines;
    // Runs after each line is written, to look at the world at that moment.
    std::function<void(const std::string&)> onLine;
    void Add(const std::string& s) {
        lines.push_back(s);
        if (onLine) onLine(s);
    }
    bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    size_t Count(const std::string& s) const { return size_t(std::count(lines.begin(), lines.end(), s)); }
};

// A screen of the test: every call the stack makes is a journal line "<scene>:<call>".
class Page : public Lumo::View::Controller {
public:
    std::string name;
    Journal* journal = nullptr;
    std::string SceneName() const override { return name; }
    void OnActive(const std::any& data) override {
        const auto* text = std::any_cast<std::string>(&data);
        Write(text ? "active " + *text : "active");
    }
    void OnShown() override { Write("shown"); }
    void OnHidden() override { Write("hidden"); }
    void OnReFocus() override { Write("refocus"); }
    void OnKeyBack() override {
        Write("back");
        Controller::OnKeyBack();
    }

private:
    void Write(const std::string& call) {
        if (journal) journal->Add(name + ":" + call);
    }
};

// A show and a hide that take a few frames of real time, as the authored ones do.
class TimedAnimation : public Lumo::View::SceneAnimation {
public:
    static constexpr float LENGTH = 0.05f;
    void Show() override { Run(false); }
    void Hide() override { Run(true); }
    void OnEndAnimation() override { m_Hiding ? OnHidden() : OnShown(); }

private:
    void Run(bool hiding) {
        m_Hiding = hiding;
        m_AnimationDuration = LENGTH;
        Play();
    }
    bool m_Hiding = false;
};

class StackFixture : public ::testing::Test {
public:
    static constexpr float FADE_OUT = 0.1f; // 6 frames
    static constexpr float FADE_IN = 0.2f;  // 12 frames

    void SetUp() override {
        m_root = Resources::Root();
        Resources::SetRoot(WAGWELL_TEST_DATA_DIR "/stack");
        Templates::ClearCache();
        Manager::ResetForTests();
        RegisterAllTypes();
        engine.Service<InputSystem>().SetSource(&input);
        RegisterPage("StageA", {.camera = true, .animated = false});
        RegisterPage("StageB", {.animated = false});
        RegisterPage("PanelA", {});
        RegisterPage("PanelB", {});
        RegisterPage("FullPanel", {.fullScreen = true});
        RegisterPage("Bare", {.controller = false});
        SceneManager::RegisterBuilder("Loading", [](Scene&) {
            SceneObject* root = Engine::Current().CreateObject("Loading");
            root->AddComponent<LoadingController>();
            Engine::Current().CreateObject("Canvas", root)->AddComponent<Canvas>();
        });
    }
    void TearDown() override {
        Manager::ResetForTests();
        Resources::SetRoot(m_root);
        Templates::ClearCache();
    }

    // Opens StageA as the main scene with the overlay loaded, and forgets the journal so far.
    void Begin() {
        Manager::SetSceneFadeOutDuration(FADE_OUT);
        Manager::SetSceneFadeInDuration(FADE_IN);
        Manager::SetLoadingSceneName("Loading");
        Manager::Load("StageA", std::string("start"));
        ASSERT_TRUE(RunUntilIdle()) << "StageA never settled";
        journal.lines.clear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        return RunFramesUntil(engine, condition, limit);
    }
    bool RunUntilIdle(int limit = 600) {
        return RunUntil([] { return !Manager::IsActiveShield(); }, limit);
    }

    ManagerObject& Object() { return *Manager::Object(); }
    ShieldState State() { return Object().GetState(); }

    static Page* Find(const std::string& name) {
        for (Page* p : Engine::Current().FindObjectsOfType<Page>(true))
            if (p->name == name) return p;
        return nullptr;
    }
    static bool Animating(const std::string& name) {
        Page* p = Find(name);
        return p && p->Animation && p->Animation->m_IsPlaying;
    }
    // Opens a layered scene and waits until it is shown; its callbacks write to the journal.
    void Open(const std::string& name, const std::string& payload = "setup") {
        Manager::Add(
            name, payload, [this, name] { journal.Add(name + " onShown"); },
            [this, name] { journal.Add(name + " onHidden"); });
        ASSERT_TRUE(RunUntilIdle()) << name << " never settled";
    }

    // The stack as the screen shows it: the pages of the loaded scenes by their canvas order.
    std::vector<std::string> StackNames() {
        std::vector<std::pair<int, std::string>> pages;
        for (Page* p : engine.FindObjectsOfType<Page>(true))
            if (p->Canvas()) pages.push_back({p->Canvas()->m_SortingOrder, p->name});
        std::sort(pages.begin(), pages.end());
        std::vector<std::string> names;
        for (auto& [order, name] : pages) {
            EXPECT_EQ(order, int(names.size())) << name << ": canvas order and stack place differ";
            names.push_back(name);
        }
        return names;
    }

    // What the manager object's canvas draws this frame (the shield, if anything).
    std::vector<UiQuad> ShieldQuads() {
        std::vector<UiQuad> quads;
        UiSystem& ui = UiSystem::Of(engine);
        for (Canvas* c : ui.CanvasesInDrawOrder())
            if (c == Object().m_Canvas.Get()) ui.CollectQuads(*c, quads);
        return quads;
    }
    std::optional<float> DrawnShieldAlpha() {
        auto quads = ShieldQuads();
        if (quads.empty()) return std::nullopt;
        return quads.front().color.a;
    }
    glm::vec2 Centre() { return glm::vec2(engine.Service<Screen>().sizePx) * 0.5f; }
    // The element a touch at the centre of the screen lands on.
    std::string TouchedAtCentre() {
        auto hit = UiEventSystem::Of(engine).Raycast(Centre());
        return hit && hit->object ? hit->object->Name() : "nothing";
    }

    // The screen the game ends in: the expected stack, nothing covering it, the top scene drawn,
    // touched and told of the back key.
    void ExpectLive(const std::vector<std::string>& stack, const std::string& label) {
        SCOPED_TRACE(label);
        EXPECT_EQ(StackNames(), stack);
        EXPECT_EQ(Manager::stackCount(), int(stack.size()));
        ASSERT_FALSE(stack.empty());
        ASSERT_TRUE(Manager::TopController());
        EXPECT_EQ(Manager::TopController()->SceneName(), stack.back());
        EXPECT_TRUE(Manager::TopController()->Object().ActiveInHierarchy());
        EXPECT_FALSE(Manager::IsActiveShield());
        EXPECT_EQ(State(), ShieldState::SHIELD_OFF);
        EXPECT_FALSE(DrawnShieldAlpha()) << "the shield still draws";
        EXPECT_EQ(TouchedAtCentre(), stack.back() + " face");
        const size_t before = journal.Count(stack.back() + ":back");
        input.Back();
        Frames(1);
        EXPECT_EQ(journal.Count(stack.back() + ":back"), before + 1) << "the back key did not reach the top";
        EXPECT_TRUE(RunUntilIdle());
    }

    Journal journal; // before the engine: its teardown still runs hooks
    Engine engine{{.deterministic = true, .headless = true}};
    ScriptedInput input;

private:
    struct PageOptions {
        bool camera = false;
        bool fullScreen = false;
        bool animated = true;
        bool controller = true;
    };
    void RegisterPage(const std::string& name, PageOptions o) {
        SceneManager::RegisterBuilder(name, [this, name, o](Scene&) {
            Engine& e = Engine::Current();
            SceneObject* root = e.CreateObject(name);
            SceneObject* canvas = e.CreateObject("Canvas", root);
            canvas->AddComponent<Canvas>();
            // A full-screen picture, so a touch anywhere lands on this scene.
            SceneObject* face = e.CreateObject(name + " face", canvas);
            face->AddComponent<RectTransform>()->Stretch();
            face->AddComponent<UiImage>();
            if (!o.controller) return;
            auto* page = root->AddComponent<Page>();
            page->name = name;
            page->journal = &journal;
            page->FullScreen = o.fullScreen;
            if (o.camera)
                page->m_Camera = Ref<Camera>(e.CreateObject(name + " camera")->AddComponent<Camera>());
            if (o.animated) {
                auto* anim = root->AddComponent<TimedAnimation>();
                anim->m_Controller = Ref<Lumo::View::Controller>(page);
                page->Animation = Ref<Lumo::View::SceneAnimation>(anim);
            }
        });
    }
    std::filesystem::path m_root;
};

} // namespace wag::test
