// The start panel: which patient waits, which level the start opens, taps that must be ignored, and
// the way to the upgrade panel and back.
#include "HomeFixture.h"

#include "game/data/NormalLevels.h"
#include "game/home/camera/BasePet.h"
#include "game/level/GameController.h"

using namespace wag;
using namespace wag::test;

namespace {

struct Start {
    const char* name;
    std::any data; // what home is opened with
    std::vector<std::string> taps;
    std::optional<glm::vec2> roomTap; // a tap in the room, away from the buttons
    int counter;                      // the player's normal level
    bool starts;                      // the level scene opens, with the counter's level
};

void PrintTo(const Start& s, std::ostream* os) {
    *os << s.name;
}

const glm::vec2 ROOM{320, 520}; // between the speech bubble and the buttons

class StartPanel : public HomeFixture, public ::testing::WithParamInterface<Start> {};

TEST_P(StartPanel, OpensTheCurrentLevelOnlyFromTheStartPanel) {
    const Start& s = GetParam();
    Boot();
    User::data().current_normal_level = s.counter;
    Open(s.data);
    ASSERT_TRUE(WaitFor("Home:shown"));
    Frames(30);
    for (const std::string& tap : s.taps)
        Tap(tap);
    if (s.roomTap) {
        input.Press(*s.roomTap);
        Frames(1);
        input.Release();
    }
    Seconds(3);
    EXPECT_EQ(Count("loaded Game"), s.starts ? 1u : 0u);
    if (s.starts) {
        ASSERT_NE(GameController::instance(), nullptr);
        EXPECT_EQ(GameController::instance()->m_Data.levelType, LevelType::NORMAL);
        EXPECT_EQ(GameController::instance()->m_Data.levelId, User::data().CurrentNormalLevelId());
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Home, StartPanel,
                         ::testing::Values(
                             // No payload: the start panel for the player's own level.
                             Start{"NoData", std::any(), {"Start"}, std::nullopt, 4, true},
                             Start{"StartData",
                                   std::any(HomeSceneData(LevelData(4, LevelType::NORMAL), SceneType::START)),
                                   {"Start"},
                                   std::nullopt,
                                   4,
                                   true},
                             // The room tap lands while the start panel fades out: the level opens once.
                             Start{"StartThenRoomTap", std::any(), {"Start"}, ROOM, 4, true},
                             Start{"PastTheTemplates", std::any(), {"Start"}, std::nullopt, 60, true},
                             // A tap in the room starts too, but only while the start panel shows.
                             Start{"RoomTap", std::any(), {}, ROOM, 4, true},
                             Start{"RoomTapOverTheCompletePanel",
                                   std::any(HomeSceneData(LevelData(1, LevelType::NORMAL),
                                                          SceneType::COMPLETED)),
                                   {},
                                   ROOM,
                                   1,
                                   false},
                             Start{"RoomTapOverTheUpgradePanel", std::any(), {"Upgrade"}, ROOM, 4, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HomeFixture, WithoutDataTheCurrentPatientWaitsSad) {
    Boot();
    User::data().current_normal_level = 4;
    Open(std::any());
    ASSERT_TRUE(WaitFor("StartUI shown"));
    const BasePet* pet = Home().m_Pet.Get();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->Name(), "Pet " + std::to_string(NormalLevels::GetPetModelId(4)));
    EXPECT_EQ(pet->GetState(), BasePet::State::SAD);
    EXPECT_TRUE(pet->canSound) << "its whimper once the panel shows";
    EXPECT_EQ(Home().m_Data.sceneType, SceneType::START);
    EXPECT_EQ(Home().m_Data.level.levelId, 4);
}

TEST_F(HomeFixture, TheUpgradePanelAndBackWithTheArrowForWhatTheCoinsBuy) {
    Boot();
    User::data().money = 250; // the first decoration costs 200
    Open(std::any());
    ASSERT_TRUE(WaitFor("StartUI shown"));
    ASSERT_NE(Find("ArrowUpgrade"), nullptr) << "enough coins for an upgrade";
    Tap("Upgrade");
    ASSERT_TRUE(WaitFor("UpgradeUI shown"));
    EXPECT_EQ(Lines({"StartUI ", "UpgradeUI "}),
              (std::vector<std::string>{"StartUI shown", "StartUI hidden", "UpgradeUI shown"}));
    EXPECT_FALSE(Home().m_Pet->canSound) << "quiet while the upgrade panel is in front";
    EXPECT_EQ(TextOf("Price"), "200") << "the decoration's button shows its price";
    Tap("UpgradeDecor");
    ASSERT_TRUE(WaitFor("decor 1 received"));
    journal.clear();
    Tap("QuitUpgrade");
    ASSERT_TRUE(WaitFor("StartUI shown"));
    Frames(10);
    EXPECT_EQ(User::data().money, 50);
    EXPECT_EQ(Find("ArrowUpgrade"), nullptr) << "50 coins buy nothing";
    EXPECT_TRUE(Home().m_Pet->canSound);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace
