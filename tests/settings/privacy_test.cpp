// The privacy screen: each way through its panels stores the consents it should on disk, tells the
// ad and app-event services only of a changed advertising consent where consent rules apply, and
// ends where it should (back to the settings, or a new home screen). It must be answered: the back
// key does nothing.
#include "SettingsFixture.h"

#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/AskingPopupController.h"
#include "game/ui/PrivacySettingController.h"
#include "game/ui/SettingsController.h"

using namespace wag;
using namespace wag::test;

namespace {

// Runs the privacy screen through a table of visits and then through single cases. A row of the
// table says what is stored beforehand, which buttons are tapped, where the visit ends, what is on
// disk and what the two services were told. ConsentPath sets up the store and the services' flags,
// opens the screen, taps, and compares in that order. The disk is read last, because OnDisk closes
// the running store and opens it again from its file.
constexpr int ABSENT = -1;
// Shares the value -1 with ABSENT but belongs to another column: told is 0 or 1 when the services
// heard an answer.
constexpr int NOT_TOLD = -1;

struct Path {
    const char* name;
    bool european;
    std::vector<std::pair<const char*, int>> stored; // before the screen opens
    bool fromSettings;
    std::vector<const char*> taps;        // buttons and switches, in order
    const char* end;                      // "Settings", "Home", or the panel in front
    int showGdpr, analytics, advertising; // on disk afterwards, ABSENT when never written
    int told; // the advertising consent the services were told, NOT_TOLD when they were not
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Path.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Path& p, std::ostream* os) {
    *os << p.name;
}

// A returning player who agreed to everything. SHOW_GDPR at 1 makes the screen open on its
// switches and not on the benefits.
const std::vector<std::pair<const char*, int>> ALL_YES = {
    {"SHOW_GDPR", 1}, {"GDPR_ANALYTICS", 1}, {"GDPR_ADVERTISING", 1}};

class ConsentPath : public SettingsFixture, public ::testing::WithParamInterface<Path> {
protected:
    // The services' flags before the screen finishes: the opposite of what a tell would give, so an
    // untold service is seen as one.
    void PresetServices(bool value) {
        // Both services get the same value, so one flag is enough to tell later whether either of
        // them was touched.
        MaxManager::Service().SetHasUserConsent(value);
        FacebookManager::Service().SetAdvertiserTrackingEnabled(value);
    }
};

TEST_P(ConsentPath, StoresTellsAndEndsAsItShould) {
    const Path& p = GetParam();
    Boot();
    // Set after the boot. Booting with the eu region would bring the consent question up over home
    // for a new player, and these visits start without it.
    MaxManager::isEuropean = p.european;
    for (const auto& [key, value] : p.stored)
        Store::SetInt(key, value);
    // The rows that stop at a panel expect the earlier values on disk, and OnDisk reads only what
    // has been saved.
    ASSERT_TRUE(Store::Save());
    // What a tell would set is the advertising consent stored at the end (absent counts as yes).
    const bool sentinel = p.advertising == 0;
    // With advertising ending at 0 the flags start as true, and a tell would turn them false.
    // Outside the region they must still be true at the end, although the answer was no.
    PresetServices(sentinel);
    if (p.fromSettings) {
        OpenScreen("Settings");
        // The settings screen is opened first so that it lies underneath, and true is passed to
        // say that the visit came from there.
        OpenScreen("PrivacySetting", std::any(true));
    } else {
        OpenScreen("PrivacySetting");
    }
    // Only what the taps cause may count, not the lines written while the screens opened.
    journal.clear();
    for (const char* tap : p.taps)
        Tap(tap);
    // Gives a closing screen time to finish, and gives one that should stay open time to close
    // wrongly.
    Seconds(1);
    const std::string end = p.end;
    if (end == "Settings") {
        EXPECT_TRUE(Saw("PrivacySetting:hidden"));
        EXPECT_TRUE(Saw("Settings:refocus"));
        EXPECT_NE(Top<SettingsController>(), nullptr);
    } else if (end == "Home") {
        EXPECT_TRUE(Saw("loaded Home"));
        // A stack of one shows that the new home replaced everything, instead of being laid over
        // the old screens.
        EXPECT_EQ(Lumo::View::Manager::stackCount(), 1);
    } else {
        // For a panel name the screen must still be on top, with that panel in front and visible.
        auto* privacy = Top<PrivacySettingController>();
        ASSERT_NE(privacy, nullptr) << "the screen finished";
        ASSERT_NE(privacy->Displayed(), nullptr);
        EXPECT_EQ(privacy->Displayed()->Name(), end);
        EXPECT_TRUE(privacy->Displayed()->ActiveInHierarchy());
    }
    if (p.told == NOT_TOLD) {
        EXPECT_EQ(MaxManager::Service().HasUserConsent(), sentinel) << "the ad service was told";
        EXPECT_EQ(FacebookManager::Service().AdvertiserTrackingEnabled(), sentinel) << "app events were told";
    } else {
        EXPECT_EQ(MaxManager::Service().HasUserConsent(), p.told == 1);
        EXPECT_EQ(FacebookManager::Service().AdvertiserTrackingEnabled(), p.told == 1);
    }
    EXPECT_EQ(OnDisk("SHOW_GDPR", ABSENT), p.showGdpr);
    EXPECT_EQ(OnDisk("GDPR_ANALYTICS", ABSENT), p.analytics);
    EXPECT_EQ(OnDisk("GDPR_ADVERTISING", ABSENT), p.advertising);
}

// The services are told only of a change inside the region. FirstVisitAgree writes 1 where nothing
// was stored, which already counted as yes, so nothing is told. FromTheBannerAdsBackOn goes from 0
// to 1 and tells 1. In FromSettingsAdsOffAfterAll the back button leads to the benefits because a
// switch is off; next, accept and understand then store and tell 0. With both switches on, the
// same back button returns to the settings.
INSTANTIATE_TEST_SUITE_P(
    Privacy, ConsentPath,
    ::testing::Values(
        Path{"FirstVisitAgree", true, {}, false, {"AgreeButton"}, "Home", 1, 1, 1, NOT_TOLD},
        Path{"FirstVisitBackIsAlwaysTheBenefits",
             true,
             {},
             false,
             {"NextButton", "BackButton"},
             "Benefit",
             ABSENT,
             ABSENT,
             ABSENT,
             NOT_TOLD},
        Path{"ASwitchOffWarns",
             true,
             {},
             false,
             {"NextButton", "AnalyticsSwitch", "AcceptButton"},
             "Warning",
             ABSENT,
             ABSENT,
             ABSENT,
             NOT_TOLD},
        Path{"NoToAnalyticsOnly",
             true,
             {},
             false,
             {"NextButton", "AnalyticsSwitch", "AcceptButton", "UnderstandButton"},
             "Home",
             1,
             0,
             1,
             NOT_TOLD},
        Path{"NoToAdsInTheRegion",
             true,
             {},
             false,
             {"NextButton", "AdvertisingSwitch", "AcceptButton", "UnderstandButton"},
             "Home",
             1,
             1,
             0,
             0},
        Path{"NoToAdsOutsideTheRegion",
             false,
             {},
             false,
             {"NextButton", "AdvertisingSwitch", "AcceptButton", "UnderstandButton"},
             "Home",
             1,
             1,
             0,
             NOT_TOLD},
        Path{
            "FromSettingsBackWithBothOn", true, ALL_YES, true, {"BackButton"}, "Settings", 1, 1, 1, NOT_TOLD},
        Path{"FromSettingsAdsOffAfterAll",
             true,
             ALL_YES,
             true,
             {"AdvertisingSwitch", "BackButton", "NextButton", "AcceptButton", "UnderstandButton"},
             "Settings",
             1,
             1,
             0,
             0},
        Path{"FromTheBannerAdsBackOn",
             true,
             {{"SHOW_GDPR", 1}, {"GDPR_ANALYTICS", 1}, {"GDPR_ADVERTISING", 0}},
             false,
             {"AdvertisingSwitch", "AcceptButton"},
             "Home",
             1,
             1,
             1,
             1},
        Path{"ReviewGoesBackToTheSwitches",
             true,
             ALL_YES,
             false,
             {"AnalyticsSwitch", "AcceptButton", "ReviewButton"},
             "Setting",
             1,
             1,
             1,
             NOT_TOLD},
        Path{"AgreeAfterSayingNo",
             true,
             {{"SHOW_GDPR", 1}, {"GDPR_ANALYTICS", 0}, {"GDPR_ADVERTISING", 0}},
             true,
             {"BackButton", "AgreeButton"},
             "Settings",
             1,
             1,
             1,
             1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsFixture, TheSwitchesOpenOnTheStoredConsents) {
    // The two consents differ in both passes, so switches wired to each other's key would be
    // caught.
    for (const auto& [analytics, advertising] : {std::pair{0, 1}, std::pair{1, 0}}) {
        Boot();
        Store::SetInt("SHOW_GDPR", 1);
        Store::SetInt("GDPR_ANALYTICS", analytics);
        Store::SetInt("GDPR_ADVERTISING", advertising);
        OpenScreen("PrivacySetting");
        EXPECT_EQ(Switch("AnalyticsSwitch").IsOn(), analytics == 1);
        EXPECT_EQ(Switch("AdvertisingSwitch").IsOn(), advertising == 1);
        EXPECT_EQ(Top<PrivacySettingController>()->Displayed()->Name(), "Setting") << "a later visit";
        Kill();
    }
}

TEST_F(SettingsFixture, ThePrivacyScreenIgnoresTheBackKey) {
    Boot();
    OpenScreen("PrivacySetting");
    journal.clear();
    Back();
    Seconds(1);
    EXPECT_NE(Top<PrivacySettingController>(), nullptr);
    // The one line left shows that the key did reach the screen, which neither closed nor saved
    // anything.
    EXPECT_EQ(Lines({"PrivacySetting:", "store saved"}), std::vector<std::string>{"PrivacySetting:back"});
}

TEST_F(SettingsFixture, ANoToTheConsentQuestionEndsOnANewHomeScreenOnceAgreed) {
    Boot({.region = "eu"});
    ASSERT_TRUE(WaitFor("AskingPopup:shown"));
    Tap("NoButton");
    ASSERT_TRUE(WaitFor("PrivacySetting:shown"));
    EXPECT_EQ(Top<PrivacySettingController>()->Displayed()->Name(), "Benefit") << "a first visit";
    // The question's first appearance is in the journal by now and would spoil the check that it
    // is not asked again.
    journal.clear();
    Tap("AgreeButton");
    ASSERT_TRUE(WaitFor("Home:shown"));
    EXPECT_EQ(Lumo::View::Manager::stackCount(), 1) << "the question went with the old home screen";
    EXPECT_FALSE(Saw("AskingPopup:active")) << "answered: not asked again";
    EXPECT_EQ(OnDisk("SHOW_GDPR"), 1);
}

TEST_F(SettingsFixture, ThePartnersAreListedWithTheirPrivacyPages) {
    Boot();
    OpenScreen("PrivacySetting", std::any(true));
    auto* privacy = Top<PrivacySettingController>();
    const std::string names = privacy->m_PartnerNames->Text();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(names.rfind("<b>Partners:</b> Bluefin Ad Exchange, Northwind Mediation, ", 0), 0u) << names;
    // The expected ending is 24 characters long, counting the comma and space that follow the last
    // name too.
    EXPECT_EQ(names.substr(names.size() - 24), "Tidepool Games Network, ");
    const std::string urls = privacy->m_PartnerUrls->Text();
    // An address appears twice in its entry, once as the link's target and once as the text shown.
    EXPECT_EQ(urls.rfind("<link=\"https://bluefin-ads.example.com/privacy\">https://bluefin-ads.example.com/"
                         "privacy</link>\n"
                         "<link=\"https://northwind.example.net/legal/privacy\">",
                         0),
              0u)
        << urls;
    // This counts line breaks, not links, so a break after the last entry would be included.
    EXPECT_EQ(std::count(urls.begin(), urls.end(), '\n'), 8);
}

TEST_F(SettingsFixture, YourDataOpensFromThePrivacyScreen) {
    Boot();
    // With this stored the screen opens on its switches, as on a later visit.
    Store::SetInt("SHOW_GDPR", 1);
    OpenScreen("PrivacySetting", std::any(true));
    Tap("YourDataButton");
    EXPECT_TRUE(WaitFor("YourData:shown"));
}

} // namespace
