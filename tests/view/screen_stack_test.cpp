/*
 * Drives the screen stack through Manager's static calls and checks it after a number of simulated
 * frames. Each test starts from a finished cold start: SetUp registers the layered scenes, boots,
 * and waits until Home reports shown. Add, Close and Load finish over later frames, so a test
 * advances frames before it checks their final outcome, while checks made right after a call pin
 * down what must happen at once. Results are read from the stack, from controllers found by name,
 * and from the recorded loads and screen events.
 */
#include "ScreenFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"

using namespace wag;
using namespace wag::test;
using Lumo::View::Controller;
using Lumo::View::Manager;
using Lumo::View::ManagerObject;

namespace {
// Layered test scenes are built in code: a root with the controller and a canvas child.
void RegisterLayered(const std::string& name, bool fullScreen) {
    // The lambda copies name because the builder runs when the scene loads, long after this
    // function's reference parameter is gone.
    SceneManager::RegisterBuilder(name, [name, fullScreen](Scene&) {
        SceneObject* root = Engine::Current().CreateObject(name);
        auto* c = root->AddComponent<TestController>();
        c->name = name;
        c->FullScreen = fullScreen;
        // The canvas starts with no children, so the backdrop test can count the backdrop as its
        // only child.
        Engine::Current().CreateObject("Canvas", root)->AddComponent<Canvas>();
    });
}
TestController* Find(const std::string& name) {
    // The true argument includes inactive objects, so a scene that is switched off is found too.
    for (auto* c : Engine::Current().FindObjectsOfType<TestController>(true))
        if (c->name == name) return c;
    return nullptr;
}
bool HomeShown(const std::vector<std::string>& screens) {
    return std::find(screens.begin(), screens.end(), "Home:shown") != screens.end();
}
} // namespace

class ScreenStack : public ScreenFixture {
protected:
    void SetUp() override {
        RegisterLayered("LayerA", false);
        RegisterLayered("LayerB", false);
        RegisterLayered("Cover", true);
        ScreenFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // half-started stack.
        ASSERT_TRUE(RunUntil([&] { return HomeShown(screens); })) << "cold start never showed Home";
    }
    ManagerObject& Object() { return *Manager::Object(); }
};

TEST_F(ScreenStack, ColdStartFadesIntoHomeWithTheOverlayLoadedHidden) {
    // Main first, then the overlay additively, then Home alone once the fade-out is over.
    ASSERT_GE(loads.size(), 3u);
    // The size check above stops the test before these indexes could run past the end of the list.
    EXPECT_EQ(loads[0], "Main:single");
    EXPECT_EQ(loads[1], "Loading:additive");
    EXPECT_EQ(loads[2], "Home:single");
    EXPECT_EQ(screens, (std::vector<std::string>{"Home:active", "Home:shown"}));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController()->SceneName(), "Home");
    EXPECT_FALSE(Manager::IsActiveShield());
    EXPECT_EQ(Object().GetState(), ManagerObject::State::SHIELD_OFF);
    SceneObject* loading = engine.FindByName("Loading", true);
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->ActiveSelf()) << "the overlay arrives hidden";
    // Layers take low orders counted up from the bottom (1 and 2 in the next test), so 98 keeps
    // the overlay above them.
    EXPECT_EQ(loading->GetComponentInChildren<Canvas>(true)->m_SortingOrder, 98);
    EXPECT_EQ(engine.FindSceneByName("Main"), nullptr) << "the boot scene went with the single load";
    // The player record was made on first start.
    EXPECT_TRUE(Store::HasKey("USER_DATA"));
}

TEST_F(ScreenStack, TwoAddsQueuedBeforeEitherLoadsEachGetTheirOwnRequest) {
    int shownA = 0, shownB = 0;
    // No frame runs between the two calls, so both requests are pending together. If they shared
    // one slot, the second payload and callback would replace the first.
    Manager::Add("LayerA", std::string("payload A"), [&] { ++shownA; });
    Manager::Add("LayerB", std::string("payload B"), [&] { ++shownB; });
    EXPECT_TRUE(Manager::IsActiveShield());
    Frames(12);
    TestController* a = Find("LayerA");
    TestController* b = Find("LayerB");
    ASSERT_TRUE(a && b);
    // any_cast needs the exact stored type and throws otherwise, so the payloads are passed as
    // std::string and not as bare literals.
    EXPECT_EQ(std::any_cast<std::string>(a->Data()->data), "payload A");
    EXPECT_EQ(std::any_cast<std::string>(b->Data()->data), "payload B");
    EXPECT_EQ(shownA, 1);
    EXPECT_EQ(shownB, 1);
    // Home plus two layers makes three. Each layer's sorting order is its position above Home, so
    // LayerB draws over LayerA.
    EXPECT_EQ(Manager::stackCount(), 3);
    EXPECT_EQ(a->Canvas()->m_SortingOrder, 1);
    EXPECT_EQ(b->Canvas()->m_SortingOrder, 2);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST_F(ScreenStack, EveryLayeredSceneGetsExactlyOneBackdropTheBottomNone) {
    Manager::Add("LayerA");
    Frames(10);
    TestController* a = Find("LayerA");
    ASSERT_TRUE(a);
    SceneObject* shield = a->m_Shield.Get();
    ASSERT_TRUE(shield);
    // First among the canvas children means drawn first, behind the layer's own content.
    EXPECT_EQ(shield->GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(shield->GetComponent<UiImage>()->m_Color, Manager::ShieldColor());
    // A second call must find the existing backdrop and add nothing, so the child count stays at
    // 1.
    a->CreateShield();
    EXPECT_EQ(a->Canvas()->Object().GetTransform().ChildCount(), 1u);
    EXPECT_FALSE(Manager::MainController()->m_Shield);
}

TEST_F(ScreenStack, CloseRefocusesBelowAndRunsCallbacks) {
    int hidden = 0;
    Manager::Add("LayerA", {}, {}, [&] { ++hidden; });
    Frames(10);
    Manager::Close();
    // No frame has run since Close, so touches must be blocked from the call itself, not from the
    // next frame.
    EXPECT_TRUE(Manager::IsActiveShield());
    Frames(10);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_TRUE(Saw("Home:refocus"));
    EXPECT_EQ(engine.FindSceneByName("LayerA"), nullptr);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST_F(ScreenStack, LoadWhileLayeredScenesAreOpenClearsThemWithoutTheirCallbacks) {
    int hidden = 0;
    Manager::Add("LayerA", {}, {}, [&] { ++hidden; });
    Frames(10);
    TestController* a = Find("LayerA");
    ASSERT_TRUE(a);
    // The raw pointer dangles once the scene is unloaded. The Ref turns false instead, so it can
    // be tested after the load.
    Ref<TestController> aRef(a);
    Manager::Load("Game");
    ASSERT_TRUE(RunUntil([&] { return Saw("Game:shown"); }));
    EXPECT_FALSE(aRef) << "unloaded with the single load";
    // The layer was discarded with the load, not closed, so its hide callback must not run.
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController()->SceneName(), "Game");
    EXPECT_TRUE(Saw("Home:hidden")) << "the main scene is told it is leaving";
}

TEST_F(ScreenStack, CloseOnTheLastEntryKeepsHomeDrawnByItsOwnCamera) {
    Controller* home = Manager::MainController();
    Manager::Close(); // the bottom scene stays: closing it would leave a blank screen
    Frames(10);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController(), home);
    EXPECT_FALSE(Saw("Home:hidden"));
    EXPECT_FALSE(Manager::IsActiveShield());
    Camera* bg = Object().m_BgCamera.Get();
    ASSERT_TRUE(bg);
    EXPECT_FALSE(bg->Object().ActiveInHierarchy()) << "Home's camera draws the screen";
}

TEST_F(ScreenStack, BackKeyIsIgnoredDuringFadesAndAnimations) {
    Manager::Add("LayerA");
    input.Back(); // arrives while the layer is still loading and animating in
    Frames(10);
    ASSERT_TRUE(Find("LayerA"));
    // The early press is dropped, not kept for later: ten frames on, the layer is idle and still
    // has not received it.
    EXPECT_FALSE(Saw("LayerA:back"));
    input.Back(); // now it is on top and idle
    Frames(10);
    EXPECT_TRUE(Saw("LayerA:back"));
    EXPECT_EQ(Manager::stackCount(), 1) << "the base back key closes the top scene";

    Manager::Load("Game");
    Frames(3);
    // Home is the top scene again here, so a press that got through would be recorded as
    // Home:back.
    input.Back(); // during the fade-out
    Frames(3);
    EXPECT_FALSE(Saw("Home:back"));
}

TEST_F(ScreenStack, FullScreenLayerSwitchesTheSceneBelowOffUntilCloseStarts) {
    Controller* home = Manager::MainController();
    Manager::Add("Cover");
    Frames(10);
    // Home stays loaded and on the stack with only its object switched off, so the pointer taken
    // before Add remains valid.
    EXPECT_FALSE(home->Object().ActiveSelf());
    Manager::Close();
    EXPECT_TRUE(home->Object().ActiveSelf()) << "on again as soon as the close starts";
    Frames(10);
    EXPECT_TRUE(home->Object().ActiveSelf());
}

TEST_F(ScreenStack, PlayerRecordIsReadBackOnTheNextStart) {
    User::data().current_normal_level = 7;
    User::Save();
    // Both in-memory copies are dropped after the save, so the 7 read below has to come from the
    // reopened database file.
    User::ResetForTests();
    Store::ResetForTests();
    Store::Open(dir / "store.sqlite");
    EXPECT_EQ(User::data().current_normal_level, 7);
}
