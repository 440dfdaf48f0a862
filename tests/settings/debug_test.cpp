// The developer screen: reset leaves a new player with every switch at its default, unlock-all is
// kept for the next run, coins are saved, and the interface and background switches act on a
// running level at once.
#include "SettingsFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/Const.h"
#include "game/app/SceneData.h"
#include "game/data/Decors.h"
#include "game/data/Frames.h"
#include "game/data/Tools.h"
#include "game/home/items/ItemSlot.h"
#include "game/level/GameController.h"
#include "game/services/ads/DebugSettingsController.h"

using namespace wag;
using namespace wag::test;

namespace {

// Works the developer screen by tapping its buttons over a booted game, then checks the live
// state, the saved state, or both. Kill followed by Boot stands for a restart, so what a test
// finds afterwards must have come from the saved data. The switches and the time scale are static
// state that outlives a test, which is why TearDown puts them back before the base fixture shuts
// down.
class Debug : public SettingsFixture {
protected:
    void TearDown() override {
        DebugSettingsController::hideUI = DebugSettingsController::hideBackground = false;
        Time::SetScale(1);
        AudioDevice::SetMasterVolume(1);
        SettingsFixture::TearDown();
    }
    // A missing button gives a text that no caption equals, so the comparison fails with the
    // button's name in it. The button itself must have a Label child with a text.
    std::string Caption(const std::string& button) const {
        SceneObject* o = Find(button);
        return o ? o->FindChild("Label")->GetComponent<UiText>()->Text() : "<no " + button + ">";
    }
    // The home room's slots that show no model.
    std::vector<std::string> EmptySlots() const {
        std::vector<std::string> out;
        for (ItemSlot* slot : engine().FindObjectsOfType<ItemSlot>())
            if (!slot->m_Item) out.push_back(slot->Object().Name());
        return out;
    }
};

TEST_F(Debug, ResetLeavesANewPlayerAndNothingElse) {
    Boot();
    UserData& played = User::data();
    played.money = 1234;
    played.current_normal_level = 9;
    played.UnlockTool(Tools::rawData().back().id);
    User::Save();
    // These are stored as 0 and not left out, because OnDisk gives -1 for an absent key: a key
    // that survived the reset would read 0 and be told from one that was removed.
    const char* keys[] = {"GAME_VOLUME",    "VIBRATION",        "REDUCED_MOTION", "SHOW_GDPR",
                          "GDPR_ANALYTICS", "GDPR_ADVERTISING", "REVIEWED",       "D3_RETAINED"};
    for (const char* key : keys)
        Store::SetInt(key, 0);
    Store::SetString(Const::PREF_LANGUAGE, "French");
    ASSERT_TRUE(Store::Save());
    AudioDevice::SetMasterVolume(0);
    OpenScreen("DebugSettings");
    // One tap takes the speed from 1 to 2 and the next turns free videos on, so the reset has both
    // to undo.
    Tap("TimeScale");
    Tap("FreeVideo");
    journal.clear();
    Tap("ResetGame");
    ASSERT_TRUE(WaitFor("Home:shown"));

    EXPECT_EQ(User::data().money, 0);
    EXPECT_EQ(User::data().current_normal_level, 1);
    EXPECT_EQ(User::data().unlocked_tools, std::vector<int>{1}) << "the starting tool only";
    EXPECT_EQ(AudioDevice::MasterVolume(), 1.0f);
    EXPECT_EQ(Time::Scale(), 1.0);
    EXPECT_FALSE(MaxManager::debugFreeRV);
    EXPECT_EQ(Localizes::CurrentLanguage(), "English") << "chosen from the device again";
    // What a restart finds: only what the new run wrote.
    for (const char* key : keys)
        EXPECT_EQ(OnDisk(key), -1) << key;
    // OnDisk has just opened the store again from its file, so this reads the saved language and
    // not one held in memory.
    EXPECT_EQ(Store::GetString(Const::PREF_LANGUAGE), "English");
    // The player's data is dropped and asked for again, so the new player is checked beyond the
    // copy the reset left in memory.
    User::ResetForTests();
    EXPECT_EQ(User::data().money, 0);
    EXPECT_EQ(User::data().current_normal_level, 1);
}

TEST_F(Debug, UnlockAllIsKeptAndARestartShowsEveryItem) {
    Boot();
    // Without an empty place at the start, the last check of this test would prove nothing.
    ASSERT_FALSE(EmptySlots().empty()) << "a new player's room has empty places";
    OpenScreen("DebugSettings");
    Tap("UnlockAll");
    ASSERT_TRUE(WaitFor("Home:shown"));
    Kill();
    Boot();
    for (const ToolData& t : Tools::rawData())
        EXPECT_TRUE(User::data().IsToolUnlocked(t.id)) << "tool " << t.id;
    for (const DecorData& d : Decors::rawData())
        EXPECT_TRUE(User::data().IsDecorUnlocked(d.id)) << "decor " << d.id;
    for (const FrameData& f : Frames::rawData())
        EXPECT_TRUE(User::data().IsFrameUnlocked(f.id)) << "frame " << f.id;
    // Comparing with an empty list, instead of asking whether it is empty, prints the names of the
    // slots that failed.
    EXPECT_EQ(EmptySlots(), std::vector<std::string>{});
}

TEST_F(Debug, CoinsAreAddedAndSaved) {
    Boot();
    User::data().money = 7;
    User::Save();
    OpenScreen("DebugSettings");
    Tap("AddMoney");
    ASSERT_TRUE(WaitFor("Home:shown"));
    Kill();
    Boot();
    // Starting from 7 tells adding from overwriting: a button that merely set the amount would
    // lose the 7.
    EXPECT_EQ(User::data().money, 7 + DebugSettingsController::ADD_MONEY);
}

TEST_F(Debug, TheInterfaceAndBackgroundSwitchesActOnTheRunningLevel) {
    Boot();
    Lumo::View::Manager::Load("Game", LevelData(1, LevelType::NORMAL));
    ASSERT_TRUE(WaitFor("Game:shown"));
    // The developer screen is layered over this level, so the same pointer serves for all the
    // checks below.
    GameController* level = GameController::instance();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->m_UIContainer && level->m_Background);
    OpenScreen("DebugSettings");
    EXPECT_EQ(Caption("UIOnOff"), "UI On");
    EXPECT_EQ(Caption("BackgroundOnOff"), "Background On");

    Tap("UIOnOff");
    // The interface is made transparent while the background object is switched off, so the two
    // are checked in different ways.
    EXPECT_EQ(level->m_UIContainer->m_Alpha, 0.0f);
    EXPECT_EQ(Caption("UIOnOff"), "UI Off");
    Tap("BackgroundOnOff");
    EXPECT_FALSE(level->m_Background->ActiveSelf());
    EXPECT_EQ(Caption("BackgroundOnOff"), "Background Off");
    // With the background gone the camera clears to opaque green.
    EXPECT_EQ(level->Camera()->m_ClearColor, (Color{0, 1, 0, 1}));

    Tap("UIOnOff");
    Tap("BackgroundOnOff");
    EXPECT_EQ(level->m_UIContainer->m_Alpha, 1.0f);
    EXPECT_TRUE(level->m_Background->ActiveSelf());
    EXPECT_EQ(Caption("UIOnOff"), "UI On");
}

TEST_F(Debug, ALevelOpenedLaterReadsTheSwitches) {
    Boot();
    OpenScreen("DebugSettings");
    // No level is running yet: the tap can only set the static flag, which the level loaded next
    // has to read for itself.
    Tap("UIOnOff");
    Lumo::View::Manager::Load("Game", LevelData(1, LevelType::NORMAL));
    ASSERT_TRUE(WaitFor("Game:shown"));
    EXPECT_EQ(GameController::instance()->m_UIContainer->m_Alpha, 0.0f);
}

TEST_F(Debug, RemoteValuesFreeVideosAndSpeed) {
    // Only two of the four values are given, so the other two lines of the text show what is used
    // without a remote value: 0 for the trigger and 1 for the banner.
    Boot({.remote = R"("ab_experiment_group": "B", "ads_frequency_3": "40")"});
    OpenScreen("DebugSettings");
    EXPECT_EQ(Find("RemoteVariables")->GetComponent<UiText>()->Text(),
              "ab_experiment_group: B\nads_frequency_3: 40\nads_trigger_3: 0\nads_banner_3: 1");
    Tap("FreeVideo");
    EXPECT_TRUE(MaxManager::debugFreeRV);
    Tap("TimeScale");
    EXPECT_EQ(Time::Scale(), 2.0);
}

TEST_F(Debug, TheTabsDemoOpensAboveIt) {
    Boot();
    OpenScreen("DebugSettings");
    Tap("TabsDemo");
    EXPECT_TRUE(WaitFor("TabsDemo:active"));
}

} // namespace
