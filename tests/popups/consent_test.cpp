// The consent question: it must be answered (the back key does nothing), "accept all" stores every
// consent on disk at once, and "choose" opens the privacy settings above it.
#include "PopupFixture.h"

#include "game/ui/AskingPopupController.h"
#include "game/ui/PrivacySettingController.h"

using namespace wag;
using namespace wag::test;
using Lumo::View::Manager;

namespace {

const char* const CONSENT_KEYS[] = {"SHOW_GDPR", "GDPR_ANALYTICS", "GDPR_ADVERTISING"};

class Consent : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Open("AskingPopup");
        journal.clear();
    }
};

TEST_F(Consent, TheBackKeyIsIgnored) {
    Back();
    ASSERT_TRUE(Settle());
    Frames(60);
    EXPECT_EQ(Screens(), std::vector<std::string>{"AskingPopup:back"});
    EXPECT_NE(Top<AskingPopupController>(), nullptr);
}

TEST_F(Consent, AcceptAllStoresEveryConsentOnDiskAndCloses) {
    Tap("YesButton");
    EXPECT_TRUE(Saw("store saved"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Screens(), (std::vector<std::string>{"AskingPopup:hidden", "Home:refocus"}));
    // Read back from the file: what was only in memory is dropped by the reset.
    Store::ResetForTests();
    ASSERT_TRUE(Store::Open(dir / "store.sqlite"));
    for (const char* key : CONSENT_KEYS)
        EXPECT_EQ(Store::GetInt(key, 0), 1) << key;
}

TEST_F(Consent, ChooseOpensThePrivacySettingsAboveTheQuestion) {
    Tap("NoButton");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Screens(), (std::vector<std::string>{"PrivacySetting:active", "PrivacySetting:shown"}));
    EXPECT_NE(Top<PrivacySettingController>(), nullptr);
    EXPECT_EQ(Manager::stackCount(), 3) << "the question stays open below";
    for (const char* key : CONSENT_KEYS)
        EXPECT_FALSE(Store::HasKey(key)) << key;

    // A first visit agreed to: every consent is stored and a new home screen replaces them both.
    journal.clear();
    Tap("AgreeButton");
    ASSERT_TRUE(RunUntil([&] { return Saw("Home:shown"); }));
    EXPECT_EQ(Manager::stackCount(), 1);
    for (const char* key : CONSENT_KEYS)
        EXPECT_EQ(Store::GetInt(key, 0), 1) << key;
}

} // namespace
