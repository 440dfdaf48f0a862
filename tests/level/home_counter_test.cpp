// The home screen moves the player's level counter on while it hands out a completed level's rewards,
// saves it at once, and Play then starts the next level.
#include "LevelFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "game/home/HomeController.h"
#include "game/ui/anim/UICanvasGroup.h"

#include <fstream>
#include <sstream>

using namespace wag;
using namespace wag::test;

namespace {

bool Shows(const Ref<UICanvasGroup>& panel) {
    return panel && panel->Object().ActiveInHierarchy() && panel->Group().m_Interactable;
}

} // namespace

TEST_F(LevelFixture, ACompletedLevelMovesTheCounterOnAndPlayStartsTheNext) {
    struct Case {
        const char* name;
        HomeSceneData data;
        // The buttons of the reward chain, pressed as each panel shows, up to the start panel.
        std::vector<std::pair<Ref<UICanvasGroup> HomeController::*, void (HomeController::*)()>> chain;
        int normal, special; // the counters once home offers the start
    };
    const Case cases[] = {
        {"a normal level completed",
         {LevelData(4, LevelType::NORMAL), SceneType::COMPLETED},
         {{&HomeController::m_CompleteUI, &HomeController::OnNextButtonTap},
          {&HomeController::m_ReceiveToolUI, &HomeController::OnLoseToolButtonTap}},
         5,
         3},
        {"home opened from a menu", {LevelData(4, LevelType::NORMAL), SceneType::START}, {}, 4, 3},
        // The special reward buys an upgrade, so the upgrade panel comes before the start.
        {"a special level completed",
         {LevelData(3, LevelType::SPECIAL), SceneType::COMPLETED},
         {{&HomeController::m_CompleteUI, &HomeController::OnNextButtonTap},
          {&HomeController::m_UpgradeUI, &HomeController::OnQuitUpgradeButtonTap}},
         4,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::stringstream real;
        real << std::ifstream(std::filesystem::path(WAGWELL_RESOURCES_DIR) / "Scenes/Home.json").rdbuf();
        Write("Scenes/Home.json", real.str());
        WriteLevel("Level/Level 5", 5, {"Test/Tool A"});
        Boot();
        User::data().current_normal_level = 4;
        User::data().current_special_level = 3;
        Lumo::View::Manager::Load("Home", c.data);
        ASSERT_TRUE(RunUntil([] { return !Lumo::View::Manager::InTransition(); }, 120));
        auto* home = engine().FindObjectOfType<HomeController>();
        ASSERT_NE(home, nullptr);
        for (const auto& step : c.chain) {
            ASSERT_TRUE(RunUntil([&] { return Shows(home->*step.first); }))
                << "a panel of the chain never showed";
            (home->*step.second)();
        }
        ASSERT_TRUE(RunUntil([&] { return Shows(home->m_StartUI); }, 600)) << "the start panel never showed";
        EXPECT_EQ(User::data().current_normal_level, c.normal);
        EXPECT_EQ(User::data().current_special_level, c.special);
        if (c.data.sceneType == SceneType::COMPLETED) {
            const std::string saved = Store::GetString(User::KEY, "");
            const std::string counters = "\"current_normal_level\":" + std::to_string(c.normal) +
                                         ",\"current_special_level\":" + std::to_string(c.special);
            EXPECT_NE(saved.find(counters), std::string::npos) << "saved at once: " << saved;
        }

        home->OnStartButtonTap();
        ASSERT_TRUE(RunUntil([] { return GameController::instance() != nullptr; }, 120));
        EXPECT_EQ(Game().m_Data.levelId, c.normal);
    }
}
