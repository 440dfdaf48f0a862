// The settings screen over home: its switches are stored on disk the moment they change and read
// back when it opens, the language list switches every text on screen at once, the privacy button
// exists only where consent rules apply, and each link opens its page.
#include "SettingsFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/tween/ReducedMotion.h"
#include "game/app/Const.h"
#include "game/ui/PrivacySettingController.h"
#include "game/ui/SettingsController.h"

using namespace wag;
using namespace wag::test;

namespace {

// Opens the settings from home's own button, works a control, and checks the effect in up to three
// places: the screen, the running game and the store on disk. OpenSettings must come before
// Languages or Label are used, since both look things up in the open screen. Three parameterised
// suites cover the switches, the language list and the links; the remaining tests cover the start
// of a new run, the consent region and the ways out. Clearing the journal after opening limits a
// check to what the tap itself caused.
class Settings : public SettingsFixture {
protected:
    // Waits for the transition to end as well as for the shown line, so that the next tap meets a
    // settled screen.
    void OpenSettings() {
        Tap("Setting");
        ASSERT_TRUE(WaitFor("Settings:shown"));
        ASSERT_TRUE(RunUntil([] { return !Lumo::View::Manager::InTransition(); }));
    }
    // Dereferenced without a check, so the settings screen has to be open.
    Dropdown& Languages() const { return *Find("Language")->GetComponent<Dropdown>(); }
    // A label of the settings screen by its path below the screen's root.
    std::string Label(const std::string& path) const {
        // The search starts at the settings root because home is still loaded underneath with
        // labels of its own. A wrong path gives a text that names it, which shows up in the failed
        // comparison.
        SceneObject* root = Find("Settings");
        SceneObject* o = root ? root->FindChild(path) : nullptr;
        UiText* t = o ? o->GetComponent<UiText>() : nullptr;
        return t ? t->Text() : "<no label " + path + ">";
    }
};

struct SwitchCase {
    const char* name;
    const char* setting; // as the setting_changed event names it
    const char* switchName;
    const char* key;
    int before; // stored before the screen opens (-1: never stored)
    bool shownOn;
};

// Lets GoogleTest name the case in its messages instead of printing its bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsSwitch : public Settings, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitch, ShowsTheStoredValueAndStoresATapOnDiskAtOnce) {
    const SwitchCase& c = GetParam();
    Boot();
    // With -1 the key stays absent, and the switch has to show its default.
    if (c.before >= 0) Store::SetInt(c.key, c.before);
    OpenSettings();
    EXPECT_EQ(Switch(c.switchName).IsOn(), c.shownOn);
    // The knob shows the state too, not only the switch's value.
    EXPECT_EQ(Find(c.switchName)->FindChild("On")->ActiveSelf(), c.shownOn);
    journal.clear();
    Tap(c.switchName);
    EXPECT_EQ(Switch(c.switchName).IsOn(), !c.shownOn);
    // The Off part is visible after the tap exactly when the switch was on before it.
    EXPECT_EQ(Find(c.switchName)->FindChild("Off")->ActiveSelf(), c.shownOn);
    EXPECT_TRUE(Saw("store saved"));
    // The whole list is compared, so a second event from the same tap would fail. SoundNewPlayer
    // starts on, so its tap must give "setting sound false" and leave 0 on disk.
    EXPECT_EQ(Lines({"setting "}), std::vector<std::string>{std::string("setting ") + c.setting +
                                                            (c.shownOn ? " false" : " true")});
    EXPECT_EQ(OnDisk(c.key), c.shownOn ? 0 : 1);
}

// The switches appear twice, once with nothing stored and once with the value that is not their
// default: 0 for sound and vibration, which start on, and 1 for reduced motion, which starts off.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsSwitch,
    ::testing::Values(SwitchCase{"SoundNewPlayer", "sound", "SoundSwitch", "GAME_VOLUME", -1, true},
                      SwitchCase{"SoundMuted", "sound", "SoundSwitch", "GAME_VOLUME", 0, false},
                      SwitchCase{"VibrationNewPlayer", "vibration", "VibrationSwitch", "VIBRATION", -1, true},
                      SwitchCase{"VibrationOff", "vibration", "VibrationSwitch", "VIBRATION", 0, false},
                      SwitchCase{"ReducedMotionNewPlayer", "reduced_motion", "ReducedMotionSwitch",
                                 "REDUCED_MOTION", -1, false},
                      SwitchCase{"ReducedMotionOn", "reduced_motion", "ReducedMotionSwitch", "REDUCED_MOTION",
                                 1, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Settings, OpeningTheScreenWritesNothing) {
    Boot();
    journal.clear();
    OpenSettings();
    EXPECT_FALSE(Saw("store saved"));
    EXPECT_EQ(Lines({"setting "}), std::vector<std::string>{}) << "nothing was changed";
    // Filling the switches from the store must not pass for a player's change. If it did, the
    // default would be written as though it had been chosen.
    EXPECT_FALSE(Store::HasKey("VIBRATION")) << "a default is not a choice";
}

TEST_F(Settings, MutingSilencesAtOnceAndANewRunStartsMuted) {
    Boot();
    OpenSettings();
    Tap("SoundSwitch");
    EXPECT_EQ(AudioDevice::MasterVolume(), 0.0f);
    Kill();
    // The device is turned up by hand between the runs, so the silence after the second boot can
    // come only from the stored value.
    AudioDevice::SetMasterVolume(1);
    Boot();
    EXPECT_EQ(AudioDevice::MasterVolume(), 0.0f) << "the boot read the stored volume";
    OpenSettings();
    EXPECT_FALSE(Switch("SoundSwitch").IsOn());
    Tap("SoundSwitch");
    EXPECT_EQ(AudioDevice::MasterVolume(), 1.0f);
}

TEST_F(Settings, ReducedMotionTakesEffectAtOnce) {
    Boot();
    OpenSettings();
    Tap("ReducedMotionSwitch");
    EXPECT_TRUE(ReducedMotion());
    // The second tap shows that the effect is lifted as promptly as it was applied.
    Tap("ReducedMotionSwitch");
    EXPECT_FALSE(ReducedMotion());
}

TEST_F(Settings, ALanguageChangesEveryTextOnScreenInTheSameFrame) {
    Boot();
    OpenSettings();
    ASSERT_EQ(Label("Canvas/Window/Title"), "Settings");
    Languages().SetValue(5); // as a tap on the list's "German" item
    EXPECT_EQ(Localizes::CurrentLanguage(), "German");
    EXPECT_TRUE(Saw(R"(setting language "German")"));
    // No frame has run: the settings and the home room below are both translated already.
    EXPECT_EQ(Label("Canvas/Window/Title"), Localizes::GetString("SETTINGS", "German"));
    EXPECT_EQ(Label("Canvas/Window/Sound/Caption"), Localizes::GetString("SOUND", "German"));
    EXPECT_EQ(Label("Canvas/Window/LanguageRow/Language/Caption"), "German");
    // Start is a button of the home room, which lies under the settings and must be translated
    // too.
    EXPECT_EQ(Find("Start")->FindChild("Label")->GetComponent<UiText>()->Text(),
              Localizes::GetString("PLAY", "German"));
    // Done by hand because OnDisk reads whole numbers only. Opening the file again shows that the
    // choice was saved and not just held in memory.
    Store::ResetForTests();
    ASSERT_TRUE(Store::Open(dir / "data" / "store.sqlite"));
    EXPECT_EQ(Store::GetString(Const::PREF_LANGUAGE), "German") << "kept for the next run";
}

TEST_F(Settings, TheLanguageListPicksItsItemByTapToo) {
    Boot();
    OpenSettings();
    Tap("Language");
    // Asked for after the tap that opens the list, which is what the items belong to.
    const std::vector<SceneObject*> items = Languages().Items();
    ASSERT_EQ(items.size(), 8u);
    auto at = UiSystem::Of(engine()).Locate(*items[3]);
    // No position would mean that the item cannot be found on screen, and there would be nowhere
    // to press.
    ASSERT_TRUE(at.has_value());
    input.Press(*at);
    // A frame has to run between press and release, or the interface would not see the two as
    // separate steps.
    engine().RunFrame();
    input.Release();
    Frames(2);
    EXPECT_EQ(Localizes::CurrentLanguage(), "Chinese");
    EXPECT_EQ(Label("Canvas/Window/Title"), Localizes::GetString("SETTINGS", "Chinese"));
}

struct ListCase {
    const char* stored;
    int shown;
};

class LanguageList : public Settings, public ::testing::WithParamInterface<ListCase> {};

// The language is stored after the boot and before the screen opens, so the list must take its
// item from the current value and must not write one back.
TEST_P(LanguageList, OpensOnTheCurrentLanguageAndNeverChangesIt) {
    Boot();
    Store::SetString(Const::PREF_LANGUAGE, GetParam().stored);
    OpenSettings();
    EXPECT_EQ(Languages().Value(), GetParam().shown);
    EXPECT_EQ(Localizes::CurrentLanguage(), GetParam().stored);
}

// Elvish is not in the list: item 0 is shown for want of a match, yet the stored language has to
// stay Elvish. A list that reported its fallback as a choice would turn it into English.
INSTANTIATE_TEST_SUITE_P(Settings, LanguageList,
                         ::testing::Values(ListCase{"English", 0}, ListCase{"French", 4},
                                           ListCase{"Korean", 7}, ListCase{"Elvish", 0}));

TEST_F(Settings, OutsideTheConsentRegionThereIsNoPrivacyButton) {
    Boot();
    OpenSettings();
    EXPECT_EQ(Find("PrivacyButton"), nullptr);
    EXPECT_EQ(Find("BackHome")->GetComponent<RectTransform>()->m_AnchoredPosition.x, 0) << "alone in its row";
    // There is no button to tap, so the handler is called directly: it has to refuse by itself,
    // not rely on the button being absent.
    Top<SettingsController>()->OnPrivacyButtonTap();
    Seconds(1);
    EXPECT_FALSE(Saw("PrivacySetting:active"));
}

TEST_F(Settings, InTheConsentRegionThePrivacyButtonOpensThePrivacyScreenAsFromSettings) {
    Boot({.region = "eu"});
    // The consent question of a new player is answered first.
    Tap("YesButton");
    // The question has to be gone and home back in front before its settings button can be tapped.
    ASSERT_TRUE(WaitFor("Home:refocus"));
    OpenSettings();
    EXPECT_GT(Find("BackHome")->GetComponent<RectTransform>()->m_AnchoredPosition.x, 0) << "beside privacy";
    Tap("PrivacyButton");
    ASSERT_TRUE(WaitFor("PrivacySetting:shown"));
    auto* privacy = Top<PrivacySettingController>();
    ASSERT_NE(privacy, nullptr);
    // This flag is what later sends the privacy screen back to the settings instead of to a new
    // home.
    EXPECT_TRUE(privacy->m_FromSetting);
}

struct LinkCase {
    const char* button;
    const char* url;
};

class SettingsLink : public Settings, public ::testing::WithParamInterface<LinkCase> {};

// Exactly one address may be reported for a tap. The fixture has turned the launching of links
// off, so the journal is where the test looks.
TEST_P(SettingsLink, OpensItsPage) {
    Boot();
    OpenSettings();
    journal.clear();
    Tap(GetParam().button);
    EXPECT_EQ(Lines({"url "}), std::vector<std::string>{std::string("url ") + GetParam().url});
}

// The button names double as test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsLink,
                         ::testing::Values(LinkCase{"Posts", Const::TWITTER_URL},
                                           LinkCase{"Photos", Const::INSTAGRAM_URL},
                                           LinkCase{"Page", Const::FACEBOOK_URL},
                                           LinkCase{"Videos", Const::YOUTUBE_URL},
                                           LinkCase{"Website", Const::WEBSITES_URL}),
                         [](const auto& p) { return std::string(p.param.button); });

// Both ways get a boot of their own, so the second does not start from what the first left behind.
TEST_F(Settings, TheBackKeyAndTheCrossCloseBackToHome) {
    for (const char* how : {"back", "cross"}) {
        Boot();
        OpenSettings();
        journal.clear();
        if (std::string(how) == "back")
            Back();
        else
            Tap("Close");
        ASSERT_TRUE(WaitFor("Home:refocus")) << how;
        EXPECT_TRUE(Saw("Settings:hidden")) << how;
        // Closing must uncover the home room that was there all along, not load another.
        EXPECT_FALSE(Saw("loaded Home")) << how;
        Kill();
    }
}

TEST_F(Settings, HomeGoesBackToANewHomeScreen) {
    Boot();
    OpenSettings();
    journal.clear();
    Tap("BackHome");
    ASSERT_TRUE(WaitFor("Home:shown"));
    EXPECT_TRUE(Saw("loaded Home"));
    // Unlike closing, this button loads a new home, and nothing of the old stack may remain
    // beneath it.
    EXPECT_EQ(Lumo::View::Manager::stackCount(), 1);
}

} // namespace
