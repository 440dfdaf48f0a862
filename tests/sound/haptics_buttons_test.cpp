// The vibration switch and the button sound: what the player feels and hears from one tap.
#include "SoundFixture.h"

#include "engine/ui/Button.h"
#include "game/ui/ButtonAudio.h"
#include "game/ui/HapticManager.h"

#include <optional>

using namespace wag;
using namespace wag::test;

namespace {

struct HapticCase {
    const char* what;
    std::optional<int> stored;
    int pulses;
};

class Haptics : public SoundFixture {};

TEST_F(Haptics, OnlyTheSwitchAtOneVibratesAndEveryPulseShows) {
    const HapticCase cases[] = {
        {"nothing stored: on", std::nullopt, 1}, {"on", 1, 1},        {"off", 0, 0},
        {"any other value is off", 2, 0},        {"negative", -1, 0},
    };
    for (const HapticCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is removed first, so that an empty stored really means no value and not one left
        // by the case before.
        Store::DeleteKey("VIBRATION");
        if (c.stored) Store::SetInt("VIBRATION", *c.stored);
        EventRecorder vibrations("vibration");
        LogCapture log;
        HapticManager::Vibrate();
        // Stops the test on a wrong count, since the next check reads the first event.
        ASSERT_EQ(int(vibrations.Events().size()), c.pulses);
        if (c.pulses) {
            EXPECT_EQ(vibrations.Events()[0], (Json{{"ms", 35}}));
        }
        EXPECT_EQ(log.HasMessage("vibration 35 ms"), c.pulses == 1);
        EXPECT_EQ(log.Entries().size(), size_t(c.pulses)) << "one line a pulse";
    }
}

class ButtonSound : public SoundFixture {
protected:
    // A button as a scene file would have it, so the registered name is what is tried.
    Button* MakeButton() {
        auto t = Templates::FromText(
            R"({"name": "Play", "components": [{"type": "Button"}, {"type": "ButtonAudio"}]})", "button");
        EXPECT_TRUE(t);
        // A gtest ASSERT cannot be used in a function that returns a value, so a failed parse is
        // recorded above and null is returned here.
        return t ? Templates::Instantiate(*t)->GetComponent<Button>() : nullptr;
    }
};

TEST_F(ButtonSound, ATapPlaysTheTapEffectOnlyWhileThereIsAManagerAndTheComponent) {
    struct Case {
        const char* what;
        bool manager;
        bool removeComponent;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"with a manager", true, false, {"sfx:sfx_button_tap@1"}},
        {"no manager", false, false, {}},
        {"the component removed from the button", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case follows one that made a manager and expects silence, so it depends on
        // this call leaving no manager behind.
        StartRun();
        if (c.manager) Manager();
        Button* button = MakeButton();
        ASSERT_TRUE(button);
        // Only the ButtonAudio goes; the Button stays and is clicked at once, with no frame run in
        // between, so the sound must stop as soon as Destroy is called.
        if (c.removeComponent) m_engine->Destroy(button->GetComponent<ButtonAudio>());
        button->Click();
        EXPECT_EQ(Played(), c.played);
    }
}

TEST_F(ButtonSound, TheTapEffectIsTheManagersSetting) {
    AudioManager& m = Manager();
    // Set before the button is made; the tap must then ask for pop in place of sfx_button_tap.
    m.m_ButtonTapSfx = "pop";
    MakeButton()->Click();
    EXPECT_EQ(Played(), (std::vector<std::string>{"sfx:pop@1"}));
}

} // namespace
