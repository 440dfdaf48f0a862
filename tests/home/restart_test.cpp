// The game killed in the middle of the reward chain: started again from what is on disk, the player
// has every coin the counter showed, the level the chain had moved to, and every tool it gave.
#include "HomeFixture.h"

#include "game/home/camera/BasePet.h"

using namespace wag;
using namespace wag::test;

namespace {

struct KillPoint {
    const char* name;
    int completed;                 // the level just played
    std::vector<int> owned;        // the player's tools before it
    std::vector<std::string> taps; // "GetTip" and "GetTool" are followed by their video, watched
    std::string killAt;            // a journal line waited for before the kill (empty: at once)
    int money, level;
    std::vector<int> tools;
};

void PrintTo(const KillPoint& k, std::ostream* os) {
    *os << k.name;
}

class KilledMidChain : public HomeFixture, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(KilledMidChain, RestartsWithWhatWasLastShown) {
    const KillPoint& k = GetParam();
    Boot();
    User::data().current_normal_level = k.completed;
    User::data().unlocked_tools = k.owned;
    User::Save();
    Open(k.completed);
    ASSERT_TRUE(WaitFor(k.completed == 3 ? "ReceiveTipUI shown" : "CompleteUI shown"));
    for (const std::string& tap : k.taps) {
        Tap(tap);
        if (tap == "GetTip" || tap == "GetTool") Video(true);
    }
    ASSERT_TRUE(k.killAt.empty() || WaitFor(k.killAt)) << "never saw " << k.killAt;
    const int shown = std::stoi(TextOf("Amount"));

    Kill();
    Boot();
    const UserData& user = User::data();
    EXPECT_GE(user.money, shown) << "a coin the counter showed is never lost";
    EXPECT_EQ(user.money, k.money);
    EXPECT_EQ(user.current_normal_level, k.level);
    EXPECT_EQ(user.unlocked_tools, k.tools);
    // The first home screen of the new run shows what was saved.
    EXPECT_EQ(TextOf("Amount"), std::to_string(k.money));
    ASSERT_NE(Home().m_Pet.Get(), nullptr);
    EXPECT_EQ(Home().m_Data.level.levelId, k.level);
}

INSTANTIATE_TEST_SUITE_P(
    Home, KilledMidChain,
    ::testing::Values(
        // Nothing taken yet: the level is played again.
        KillPoint{"OnArrival", 3, {1}, {}, "", 0, 3, {1}},
        // The coins fly: the counter still counts up, but they are all on disk. The level moves on
        // once the tip panel has gone, so it is played again.
        KillPoint{"DuringTheCoinShower", 3, {1}, {"LoseTip"}, "", 110, 3, {1}},
        KillPoint{"AfterTheCoins", 3, {1}, {"LoseTip"}, "ReceiveToolUI shown", 110, 4, {1}},
        KillPoint{"AfterTheTipVideo", 3, {1}, {"GetTip"}, "ReceiveToolUI shown", 350, 4, {1}},
        KillPoint{"AfterTheToolDeclined", 3, {1}, {"LoseTip", "LoseTool"}, "UpgradeUI shown", 110, 4, {1, 4}},
        KillPoint{"AfterTheToolVideo", 3, {1}, {"LoseTip", "GetTool"}, "tool 4 received", 110, 4, {1, 4}},
        // Level 10 leads to the special room; its tool already owned, the offer comes at once.
        KillPoint{"AtTheSpecialOffer", 10, {1, 9}, {"Next"}, "SpecialLevelUI shown", 160, 11, {1, 9}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
