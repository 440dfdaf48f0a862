// Consent in the home room: where the rules apply, the question opens once the ad service tells so
// (unless every answer is stored), and the banner stays while an answer is "no".
#include "HomeFixture.h"

#include "game/ui/PrivacySettingController.h"

using namespace wag;
using namespace wag::test;

namespace {

struct Answers {
    const char* name;
    const char* region;
    std::vector<std::pair<const char*, int>> stored; // consent keys saved by an earlier run
    bool asks;                                       // the consent question opens
    bool banner;
};

void PrintTo(const Answers& a, std::ostream* os) {
    *os << a.name;
}

class ConsentInTheRoom : public HomeFixture, public ::testing::WithParamInterface<Answers> {
protected:
    void Seed(const std::vector<std::pair<const char*, int>>& stored) {
        ASSERT_TRUE(Store::Open(dir / "data" / "store.sqlite"));
        for (const auto& [key, value] : stored)
            Store::SetInt(key, value);
        ASSERT_TRUE(Store::Save());
        Store::ResetForTests();
    }
};

TEST_P(ConsentInTheRoom, AsksOnceAndShowsTheBannerWhileAnAnswerIsNo) {
    const Answers& a = GetParam();
    Seed(a.stored);
    Boot({.region = a.region});
    Seconds(1);
    EXPECT_EQ(Saw("AskingPopup:active"), a.asks);
    EXPECT_FALSE(MaxManager::gdprPopup) << "asked once per run";
    EXPECT_EQ(Find("ConsentBanner") != nullptr, a.banner);
}

INSTANTIATE_TEST_SUITE_P(
    Home, ConsentInTheRoom,
    ::testing::Values(
        Answers{"NewPlayerInTheRegion", "eu", {}, true, false},
        Answers{"AllAnswered",
                "eu",
                {{"SHOW_GDPR", 1}, {"GDPR_ANALYTICS", 1}, {"GDPR_ADVERTISING", 1}},
                false,
                false},
        Answers{
            "NoToAds", "eu", {{"SHOW_GDPR", 1}, {"GDPR_ANALYTICS", 1}, {"GDPR_ADVERTISING", 0}}, true, true},
        Answers{"NoToAnalytics",
                "eu",
                {{"SHOW_GDPR", 1}, {"GDPR_ANALYTICS", 0}, {"GDPR_ADVERTISING", 1}},
                true,
                true},
        Answers{"NeverShownTheQuestion", "eu", {{"GDPR_ANALYTICS", 1}, {"GDPR_ADVERTISING", 1}}, true, false},
        Answers{"OutsideTheRegion", "other", {{"GDPR_ANALYTICS", 0}, {"GDPR_ADVERTISING", 0}}, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HomeFixture, TheBannerOpensThePrivacySettingsAndGoesOnceAllIsAccepted) {
    Boot({.region = "eu"});
    ASSERT_TRUE(WaitFor("AskingPopup:shown"));
    Tap("YesButton");
    ASSERT_TRUE(WaitFor("Home:refocus"));
    EXPECT_EQ(Find("ConsentBanner"), nullptr);

    // Advertising switched off later (the privacy settings write it): the banner on the next focus.
    Store::SetInt("GDPR_ADVERTISING", 0);
    journal.clear();
    Tap("Setting");
    Tap("Close");
    ASSERT_TRUE(WaitFor("Home:refocus"));
    ASSERT_NE(Find("ConsentBanner"), nullptr);
    journal.clear();
    Tap("ConsentBanner");
    ASSERT_TRUE(WaitFor("PrivacySetting:shown"));
    // Advertising switched back on in the privacy settings: a new home screen without the banner.
    Tap("AdvertisingSwitch");
    Tap("AcceptButton");
    ASSERT_TRUE(WaitFor("Home:shown"));
    EXPECT_EQ(Find("ConsentBanner"), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(HomeFixture, OutsideTheRegionTheBannersTapDoesNothing) {
    Boot();
    Store::SetInt("GDPR_ADVERTISING", 0);
    Home().OnConsentBannerTap();
    Seconds(1);
    EXPECT_FALSE(Saw("PrivacySetting:active"));
    EXPECT_EQ(Find("ConsentBanner"), nullptr);
}

} // namespace
