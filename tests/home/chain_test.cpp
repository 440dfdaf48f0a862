// The reward chain after a level, played through the real home room with a finger: which panel
// follows which, what is paid, what the player record holds afterwards, and where the chain ends.
#include "HomeFixture.h"

#include "game/app/Const.h"
#include "game/data/NormalLevels.h"
#include "game/home/camera/BasePet.h"
#include "game/level/GameController.h"

using namespace wag;
using namespace wag::test;

namespace {

// What a player notices of the chain; camera moves and pet poses are left out.
const std::initializer_list<std::string_view> CHAIN = {
    "CompleteUI ", "ReceiveTipUI ", "ReceiveToolUI ", "SpecialLevelUI ", "UpgradeUI ",
    "StartUI ",    "coins ",        "tool ",          "ad_shown ",       "loaded "};

struct Step {
    std::string tap;                 // empty: only wait
    int video = 0;                   // 1: the video it asks for is watched, -1: closed early
    std::vector<std::string> expect; // the chain's lines from the tap on, in order
};

struct Chain {
    const char* name;
    int level;
    LevelType type;
    std::vector<Step> steps;
    // The player record when the chain has ended.
    int normal, special, money;
    std::vector<int> tools;
};

void PrintTo(const Chain& c, std::ostream* os) {
    *os << c.name;
}

class RewardChain : public HomeFixture, public ::testing::WithParamInterface<Chain> {};

TEST_P(RewardChain, PanelsFollowInTheirOrderAndTheRecordKeepsWhatWasShown) {
    const Chain& c = GetParam();
    Boot();
    User::data().current_normal_level = c.type == LevelType::NORMAL ? c.level : 9;
    User::data().current_special_level = c.type == LevelType::SPECIAL ? c.level : 1;
    User::Save();
    Open(c.level, c.type);
    for (const Step& step : c.steps) {
        SCOPED_TRACE(step.tap.empty() ? "arrival" : step.tap);
        journal.clear();
        if (!step.tap.empty()) Tap(step.tap);
        if (step.video != 0) Video(step.video > 0);
        ASSERT_TRUE(WaitFor(step.expect.back(), 1800)) << "never saw " << step.expect.back();
        Frames(30); // nothing else follows at once
        EXPECT_EQ(Lines(CHAIN), step.expect);
        if (Saw("ad_shown interstitial")) CloseInterstitial();
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    const UserData& user = User::data();
    EXPECT_EQ(user.current_normal_level, c.normal);
    EXPECT_EQ(user.current_special_level, c.special);
    EXPECT_EQ(user.money, c.money);
    EXPECT_EQ(user.unlocked_tools, c.tools);
    // Everything the chain changed is already on disk.
    EXPECT_EQ(Store::GetString(User::KEY), user.ToJson());
    // The next patient waits, sad, for the start.
    ASSERT_NE(Home().m_Pet.Get(), nullptr);
    EXPECT_EQ(Home().m_Pet->Name(),
              "Pet " + std::to_string(NormalLevels::GetPetModelId(user.CurrentNormalLevelId())));
    EXPECT_EQ(Home().m_Pet->GetState(), BasePet::State::SAD);
}

INSTANTIATE_TEST_SUITE_P(
    Home, RewardChain,
    ::testing::Values(
        // Level 3 has a tip, a new tool and an upgrade panel after it; every offer is declined.
        Chain{"TipDeclinedToolDeclined",
              3,
              LevelType::NORMAL,
              {{"", 0, {"ReceiveTipUI shown"}},
               {"LoseTip", 0, {"coins +110 = 110", "ReceiveTipUI hidden", "ReceiveToolUI shown"}},
               // A free tool declined is the player's anyway; the upgrade panel opens with an ad.
               {"LoseTool", 0, {"ReceiveToolUI hidden", "ad_shown interstitial", "UpgradeUI shown"}},
               {"QuitUpgrade", 0, {"UpgradeUI hidden", "StartUI shown"}}},
              4,
              1,
              110,
              {1, 4}},
        Chain{"TipWatched",
              3,
              LevelType::NORMAL,
              {{"", 0, {"ReceiveTipUI shown"}},
               {"GetTip",
                1,
                {"ad_shown rewarded", "coins +350 = 350", "ReceiveTipUI hidden", "ReceiveToolUI shown"}}},
              4,
              1,
              350,
              {1}},
        // Level 1: no tip, so the complete panel; its new tool is taken with a video.
        Chain{"NewToolWatched",
              1,
              LevelType::NORMAL,
              {{"", 0, {"CompleteUI shown"}},
               {"Next", 0, {"coins +100 = 100", "CompleteUI hidden", "ReceiveToolUI shown"}},
               {"GetTool", 1, {"ad_shown rewarded", "ReceiveToolUI hidden", "tool 2 received"}},
               {"ButtonBack", 0, {"StartUI shown"}}},
              2,
              1,
              100,
              {1, 2}},
        // Level 5 leads to the special room; skipping it moves the special counter on.
        Chain{"SpecialSkipped",
              5,
              LevelType::NORMAL,
              {{"", 0, {"CompleteUI shown"}},
               {"Next", 0, {"coins +130 = 130", "CompleteUI hidden", "ReceiveToolUI shown"}},
               {"LoseTool", 0, {"ReceiveToolUI hidden", "SpecialLevelUI shown"}},
               {"SkipSpecial", 0, {"ad_shown interstitial", "SpecialLevelUI hidden", "StartUI shown"}}},
              6,
              2,
              130,
              {1, 6}},
        // Level 7 offers nothing: the next patient comes in behind the shield, with an ad.
        Chain{"NothingOffered",
              7,
              LevelType::NORMAL,
              {{"", 0, {"CompleteUI shown"}},
               {"Next",
                0,
                {"coins +140 = 140", "CompleteUI hidden", "ad_shown interstitial", "StartUI shown"}}},
              8,
              1,
              140,
              {1}},
        // A special level pays its reward; 600 coins buy the first decoration, so the upgrade panel.
        Chain{"SpecialLevelDone",
              1,
              LevelType::SPECIAL,
              {{"", 0, {"CompleteUI shown"}},
               {"Next", 0, {"coins +600 = 600", "CompleteUI hidden", "UpgradeUI shown"}}},
              9,
              2,
              600,
              {1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HomeFixture, TheOffersNameTheirRewardsInThePlayersLanguage) {
    Boot();
    User::data().current_normal_level = 3;
    Open(3);
    ASSERT_TRUE(WaitFor("ReceiveTipUI shown"));
    EXPECT_EQ(Home().m_ReceiveTipValue->Text(), "Get it!\n<color=yellow>(+$350)</color>");
    Tap("LoseTip");
    ASSERT_TRUE(WaitFor("ReceiveToolUI shown"));
    EXPECT_EQ(Home().m_ToolName->Text(), "Healing cream");
    Tap("LoseTool");
    CloseInterstitial();

    // Beyond the table a tip is the fixed one; the special room asks in its own words.
    User::data().current_normal_level = Const::MAX_NORMAL_LEVEL + 4;
    Open(3);
    ASSERT_TRUE(WaitFor("ReceiveTipUI shown"));
    EXPECT_EQ(Home().m_ReceiveTipValue->Text(), "Get it!\n<color=yellow>(+$1300)</color>");
    Open(5);
    Tap("Next");
    Tap("LoseTool");
    ASSERT_TRUE(WaitFor("SpecialLevelUI shown")) << ::testing::PrintToString(journal);
    EXPECT_EQ(Home().m_AskForHelpText->Text(), "A Special Guest\nA special patient is waiting for you!");
    EXPECT_EQ(Home().m_PlayLevelText->Text(), "Help\n<color=yellow>(+$600)</color>");
}

// The special room costs a good part of a frame to draw: it is there only while its door is open.
TEST_F(HomeFixture, TheSpecialRoomIsDrawnOnlyWhileItsDoorIsOpen) {
    Boot();
    User::data().current_normal_level = 5;
    Open(5);
    ASSERT_TRUE(WaitFor("CompleteUI shown"));
    SceneObject* room = Home().m_SpecialRoom.Get();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->ActiveInHierarchy());
    Tap("Next");
    Tap("LoseTool");
    ASSERT_TRUE(WaitFor("SpecialLevelUI shown"));
    EXPECT_TRUE(room->ActiveInHierarchy());
    Tap("SkipSpecial");
    Frames(30); // the door is still closing
    EXPECT_TRUE(room->ActiveInHierarchy());
    ASSERT_TRUE(WaitFor("StartUI shown"));
    Frames(30);
    EXPECT_FALSE(room->ActiveInHierarchy());

    // Back from a special level the door stands open on the guest.
    Open(1, LevelType::SPECIAL);
    ASSERT_TRUE(WaitFor("CompleteUI shown"));
    EXPECT_TRUE(Home().m_SpecialRoom->ActiveInHierarchy());
}

TEST_F(HomeFixture, PlayingTheSpecialLevelTakesAVideoAndOpensIt) {
    Boot();
    User::data().current_normal_level = 5;
    User::data().current_special_level = 2;
    Open(5);
    Tap("Next");
    Tap("LoseTool");
    Tap("PlaySpecial");
    Video(true);
    ASSERT_TRUE(RunUntil([] { return GameController::instance() != nullptr; }));
    EXPECT_EQ(GameController::instance()->m_Data.levelType, LevelType::SPECIAL);
    EXPECT_EQ(GameController::instance()->m_Data.levelId, 2);
    EXPECT_TRUE(Saw("video watched for special_level"));
}

} // namespace
