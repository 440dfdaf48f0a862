// Where the home room asks for an interstitial, and with which level: the ad manager shows one only
// past level 2 (Const::ADS_START), so level 2 against level 3 tells which level was passed.
#include "HomeFixture.h"

#include "game/ui/NativeReviewRequest.h"

using namespace wag;
using namespace wag::test;

namespace {

struct Moment {
    const char* name;
    int level;                     // the normal level just completed
    int adsTrigger;                // the remote "ads_trigger" value
    std::vector<std::string> taps; // "GetTool" is followed by its video, watched
    int adsShown;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

class HomeInterstitial : public HomeFixture, public ::testing::WithParamInterface<Moment> {};

TEST_P(HomeInterstitial, ComesAtItsMomentWithItsLevel) {
    const Moment& m = GetParam();
    // No pacing between ads, so a second request would show a second ad.
    Boot({.remote = R"("ads_frequency_3": "0", "ads_trigger_3": ")" + std::to_string(m.adsTrigger) + "\""});
    ASSERT_EQ(MaxManager::ads_trigger, m.adsTrigger);
    Store::SetInt(NativeReviewRequest::REVIEWED_KEY, 1); // no rating popup over the panels
    User::data().current_normal_level = m.level;
    Open(m.level);
    for (const std::string& tap : m.taps) {
        Tap(tap);
        if (tap == "GetTool") Video(true);
        Seconds(2.5); // past the camera moves and the shield
        if (Find("AdClose")) Tap("AdClose");
    }
    EXPECT_EQ(Count("ad_shown interstitial"), size_t(m.adsShown));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Home, HomeInterstitial,
    ::testing::Values(
        // Next, with the trigger on: the counter has not moved yet, so the finished level plus one.
        Moment{"NextAfterLevel2", 2, 1, {"Next"}, 1}, Moment{"NextAfterLevel1", 1, 1, {"Next"}, 0},
        Moment{"NextWithTheTriggerOff", 2, 0, {"Next"}, 0},
        // The tool declined with the trigger off: the counter has moved on.
        Moment{"ToolDeclinedAfterLevel2", 2, 0, {"Next", "LoseTool"}, 1},
        Moment{"ToolDeclinedAfterLevel1", 1, 0, {"Next", "LoseTool"}, 0},
        Moment{"ToolDeclinedWithTheTriggerOn", 2, 1, {"Next", "LoseTool"}, 1},
        Moment{"ToolTaken", 2, 0, {"Next", "GetTool", "ButtonBack"}, 0},
        // Nothing offered: after the shield, whatever the trigger.
        Moment{"NothingOffered", 7, 0, {"Next"}, 1},
        // Both ask at once here; the second finds the first still on screen.
        Moment{"NothingOfferedWithTheTriggerOn", 7, 1, {"Next"}, 1},
        // The special level skipped, whatever the trigger; declining the tool before it asks for none.
        Moment{"SpecialSkipped", 5, 0, {"Next", "LoseTool", "SkipSpecial"}, 1},
        Moment{"SpecialOffered", 5, 0, {"Next", "LoseTool"}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
