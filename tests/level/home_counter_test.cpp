// The home screen moves the player's level counter on after a completed level, so Play starts the
// next one.
#include "LevelFixture.h"

#include "game/home/HomeController.h"

#include <fstream>
#include <sstream>

using namespace wag;
using namespace wag::test;

TEST_F(LevelFixture, ACompletedLevelMovesTheCounterOnAndPlayStartsTheNext) {
    struct Case {
        const char* name;
        HomeSceneData data;
        int normal, special; // the counters after home has shown
    };
    const Case cases[] = {
        {"a normal level completed", {LevelData(4, LevelType::NORMAL), SceneType::COMPLETED}, 5, 3},
        {"home opened from a menu", {LevelData(4, LevelType::NORMAL), SceneType::START}, 4, 3},
        {"a special level completed", {LevelData(3, LevelType::SPECIAL), SceneType::COMPLETED}, 4, 4},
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
        Frames(2);
        EXPECT_EQ(User::data().current_normal_level, c.normal);
        EXPECT_EQ(User::data().current_special_level, c.special);
        if (c.data.sceneType == SceneType::COMPLETED) {
            const std::string saved = Store::GetString(User::KEY, "");
            const std::string counters = "\"current_normal_level\":" + std::to_string(c.normal) +
                                         ",\"current_special_level\":" + std::to_string(c.special);
            EXPECT_NE(saved.find(counters), std::string::npos) << "saved at once: " << saved;
        }

        auto* home = engine().FindObjectOfType<HomeController>();
        ASSERT_NE(home, nullptr);
        home->OnStartButtonTap();
        ASSERT_TRUE(RunUntil([] { return GameController::instance() != nullptr; }, 120));
        EXPECT_EQ(Game().m_Data.levelId, c.normal);
    }
}
