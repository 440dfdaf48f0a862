// A seeded monkey on the real screens: random taps, back presses and requests, frame after frame.
// Whatever it does, the game never hangs behind the shield, never loses a payload, logs no error,
// and ends on a live screen.
#include "ScreenFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/app/SceneData.h"

using namespace wag;
using namespace wag::test;
using Lumo::View::Manager;
using Lumo::View::ManagerObject;

namespace {
constexpr int MONKEY_FRAMES = 100'000;
// Longest stretch the input may stay blocked with no screen event at all (the overlay's own delay
// is at most 2 s, a main-scene change 1 s).
constexpr int MAX_BLOCKED_FRAMES = 600;
} // namespace

class Monkey : public ScreenFixture {
protected:
    // The settings' links are tapped too: they are handed to no system handler here.
    void SetUp() override {
        ScreenFixture::SetUp();
        Platform::SetUrlLaunchEnabled(false);
    }
    void TearDown() override {
        Platform::SetUrlLaunchEnabled(true);
        ScreenFixture::TearDown();
    }
    void Tap(glm::vec2 p) {
        input.Press(p);
        input.Release();
    }
    std::optional<glm::vec2> Where(const char* name) { return engine.Service<Screen>().Locate(engine, name); }
    bool ShieldDraws() {
        ManagerObject* o = Manager::Object();
        std::vector<UiQuad> quads;
        if (o && o->m_Canvas && o->m_Canvas->IsActiveAndEnabled())
            UiSystem::Of(engine).CollectQuads(*o->m_Canvas, quads);
        return !quads.empty();
    }
};

TEST_F(Monkey, RandomPlayAlwaysEndsOnALiveScreen) {
    LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return Saw("Home:shown"); }));
    std::mt19937 random(20240611);
    auto chance = [&](int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random) == 0; };
    const char* buttons[] = {"Start", "Setting", "Close", "HomeButton"};
    const glm::vec2 size = glm::vec2(engine.Service<Screen>().sizePx);
    size_t events = screens.size();
    int blocked = 0, longestBlocked = 0, requests = 0;
    for (int frame = 0; frame < MONKEY_FRAMES; ++frame) {
        if (chance(15)) {
            const char* name = buttons[random() % 4];
            auto at = Where(name);
            Tap(at ? *at : glm::vec2(float(random() % int(size.x)), float(random() % int(size.y))));
        }
        if (chance(40)) input.Back();
        if (chance(150)) {
            ++requests;
            switch (random() % 4) {
            case 0:
                Manager::Load("Game", LevelData(int(random() % 4) + 1, LevelType::NORMAL));
                break;
            case 1:
                Manager::Load("Home", HomeSceneData(LevelData(1, LevelType::NORMAL), SceneType::COMPLETED));
                break;
            case 2:
                Manager::Add("Settings");
                break;
            default:
                Manager::Close();
                break;
            }
        }
        if (chance(500)) Manager::LoadingAnimation(true, int(random() % 3)); // 0: stays until hidden
        if (chance(120)) Manager::LoadingAnimation(false);
        engine.RunFrame();

        ASSERT_GE(Manager::stackCount(), 1) << "frame " << frame << ": no scene on the stack";
        blocked = screens.size() == events && Manager::IsActiveShield() ? blocked + 1 : 0;
        events = screens.size();
        longestBlocked = std::max(longestBlocked, blocked);
        ASSERT_LT(blocked, MAX_BLOCKED_FRAMES)
            << "frame " << frame << ": input blocked with nothing going on";
    }
    EXPECT_GT(requests, MONKEY_FRAMES / 300);
    EXPECT_GT(std::count(screens.begin(), screens.end(), "Game:shown"), 10) << "the monkey never played";

    // Let the last requests and the overlay finish, then look at the screen it ended on.
    Manager::LoadingAnimation(false);
    ASSERT_TRUE(RunUntil([] { return !Manager::IsActiveShield(); }, 2000));
    Lumo::View::Controller* top = Manager::TopController();
    ASSERT_TRUE(top);
    const std::string name = top->SceneName();
    EXPECT_TRUE(name == "Home" || name == "Game" || name == "Settings") << name;
    EXPECT_TRUE(top->Object().ActiveInHierarchy());
    EXPECT_EQ(Manager::Object()->GetState(), ManagerObject::State::SHIELD_OFF);
    EXPECT_FALSE(ShieldDraws());
    // It answers: the back key closes each layer, then a tap on the bottom scene's button opens a
    // screen.
    for (int layers = Manager::stackCount() - 1; layers > 0; --layers) {
        input.Back();
        ASSERT_TRUE(RunUntil([&] { return Manager::stackCount() == layers && !Manager::IsActiveShield(); }))
            << "the back key did not close the top layer";
    }
    const std::string bottom = Manager::TopController()->SceneName();
    if (bottom == "Home") {
        // After a level the home room walks its reward chain first; a player taps through it, a
        // button at a time, to the start panel where the settings button waits.
        const char* chain[] = {"Next", "LoseTip", "LoseTool", "ButtonBack", "SkipSpecial", "QuitUpgrade"};
        int frames = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (Where("Setting") && !Where("FullscreenAd")) return true;
                if (++frames % 30 != 0) return false;
                if (Where("FullscreenAd")) { // an interstitial of the chain: closed once it allows
                    if (auto close = Where("AdClose")) Tap(*close);
                } else
                    for (const char* step : chain)
                        if (auto at = Where(step)) {
                            Tap(*at);
                            break;
                        }
                return false;
            },
            3000))
            << "the home room's chain never reached the start panel";
        Frames(30); // the start panel's fade-in
    }
    screens.clear();
    auto button = Where(bottom == "Home" ? "Setting" : "HomeButton");
    ASSERT_TRUE(button) << bottom;
    Tap(*button);
    const std::string next = bottom == "Home" ? "Settings:shown" : "Home:shown";
    EXPECT_TRUE(RunUntil([&] { return Saw(next); })) << "the last screen did not answer a tap";

    EXPECT_EQ(log.ErrorCount(), 0u);
    int shown = 0;
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Error && shown++ < 5) ADD_FAILURE() << "logged: " << e.text.substr(0, 300);
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.text.find("without"), std::string::npos) << "a screen lost its payload: " << e.text;
    std::printf("monkey: %d frames, %d requests, input blocked at most %d frames\n", MONKEY_FRAMES, requests,
                longestBlocked);
}
