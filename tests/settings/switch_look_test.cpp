// The two switch looks: the on or off knob shows with the switch, and the colours ease to the
// state's colour (index 1 on for the plain switch, index 0 on for the language switch).
#include "tests/ui/UiFixture.h"

#include "engine/tween/TweenTypes.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "game/ui/LanguageToggleValueChanged.h"
#include "game/ui/ToggleValueChanged.h"
#include "tests/core/RunUntil.h"

#include <cmath>

namespace wag::test {
namespace {

const Color GREY{0.8f, 0.8f, 0.8f, 1}, MINT{0.3f, 0.8f, 0.6f, 1};
const Color DARK{0.2f, 0.1f, 0.1f, 1}, LIGHT{1, 1, 1, 1};
const glm::vec2 MIDDLE{320, 568};

class SwitchLook : public UiTest {
protected:
    // A switch in the middle of the screen; the look is added by the caller.
    Toggle* MakeSwitch(bool on) {
        SceneObject* sw =
            MakeElement(MakeCanvas(), "Switch", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {120, 60});
        sw->AddComponent<UiImage>();
        auto* toggle = sw->AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(on);
        return toggle;
    }
    // Compares channel by channel, alpha included, within 1e-4: 0.80005 passes for 0.8, 0.8002
    // does not. Easing works in floats, so exact equality would be brittle.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    }
    // Runs up to 120 frames and reads the colour afresh through the reference; true as soon as it
    // comes near c, without checking that it stays there.
    bool Settles(const UiGraphic& g, Color c) {
        return RunFramesUntil(
            e, [&] { return Near(g.GetColor(), c); }, 120);
    }
};

TEST_F(SwitchLook, ThePlainSwitchShowsItsKnobAndEasesToTheStateColour) {
    for (const bool startOn : {false, true}) {
        Toggle* toggle = MakeSwitch(startOn);
        SceneObject& o = toggle->Object();
        SceneObject* on = e.CreateObject("On", &o);
        SceneObject* off = e.CreateObject("Off", &o);
        auto* look = o.AddComponent<ToggleValueChanged>([&](ToggleValueChanged& l) {
            l.m_Colors = {GREY, MINT};
            l.m_Background = o.GetComponent<UiImage>();
            l.m_On = on;
            l.m_Off = off;
        });
        // This listener carries the SetIsOn below to the look. It holds a bare pointer to the
        // look, which sits on the same object as the toggle and goes with it.
        toggle->onValueChanged.push_back([look](bool) { look->OnValueChanged(); });
        Frames(1);
        EXPECT_EQ(on->ActiveSelf(), startOn);
        EXPECT_EQ(off->ActiveSelf(), !startOn);
        EXPECT_EQ(o.GetComponent<UiImage>()->GetColor(), startOn ? MINT : GREY) << "at once when it opens";

        toggle->SetIsOn(!startOn);
        // No frame runs between SetIsOn and these checks: the knobs swap inside the call, while
        // the colour needs the frames that Settles runs.
        EXPECT_EQ(on->ActiveSelf(), !startOn);
        EXPECT_EQ(off->ActiveSelf(), startOn);
        EXPECT_TRUE(Settles(*o.GetComponent<UiImage>(), startOn ? GREY : MINT));
        e.Destroy(o.Parent());
        Frames(1);
    }
}

TEST_F(SwitchLook, ThePlainSwitchEasesRatherThanJumps) {
    Toggle* toggle = MakeSwitch(false);
    SceneObject& o = toggle->Object();
    auto* look = o.AddComponent<ToggleValueChanged>([&](ToggleValueChanged& l) {
        l.m_Colors = {GREY, MINT};
        l.m_Background = o.GetComponent<UiImage>();
    });
    Frames(1);
    // Called directly with the on state; the toggle itself stays off and no listener is wired. No
    // knobs are set either, so the look has to manage without them.
    look->UpdateUI(true);
    // Two frames are enough to leave GREY but too few to reach MINT; a jump would fail the second
    // check below.
    Frames(2);
    const Color between = o.GetComponent<UiImage>()->GetColor();
    EXPECT_FALSE(Near(between, GREY));
    EXPECT_FALSE(Near(between, MINT));
    EXPECT_TRUE(Settles(*o.GetComponent<UiImage>(), MINT));
}

TEST_F(SwitchLook, TheLanguageSwitchColoursItsLabelAndBackgroundByTheFirstColourWhileOn) {
    for (const bool startOn : {true, false}) {
        Toggle* toggle = MakeSwitch(startOn);
        SceneObject& o = toggle->Object();
        auto* label = e.CreateObject("Label", &o)->AddComponent<UiText>();
        auto* look = o.AddComponent<LanguageToggleValueChanged>([&](LanguageToggleValueChanged& l) {
            l.m_Toggle = toggle;
            l.m_Text = label;
            // Index 0 is the on state here, the reverse of m_Colors above: starting on gives LIGHT
            // on MINT, and the tap leads to DARK on GREY.
            l.m_TextColors = {LIGHT, DARK};
            l.m_BackgroundColors = {MINT, GREY};
            l.m_Background = o.GetComponent<UiImage>();
        });
        toggle->onValueChanged.push_back([look](bool) { look->OnToggleValueChanged(); });
        Frames(1);
        EXPECT_EQ(label->GetColor(), startOn ? LIGHT : DARK);
        EXPECT_EQ(o.GetComponent<UiImage>()->GetColor(), startOn ? MINT : GREY);

        // A tap through the input path flips the toggle and fires the listener. It needs the
        // earlier round's canvas gone, or the old switch could take it.
        Tap(MIDDLE);
        EXPECT_TRUE(Settles(*label, startOn ? DARK : LIGHT));
        EXPECT_TRUE(Settles(*o.GetComponent<UiImage>(), startOn ? GREY : MINT));
        e.Destroy(o.Parent());
        Frames(1);
    }
}

} // namespace
} // namespace wag::test
