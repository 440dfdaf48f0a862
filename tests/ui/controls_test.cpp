/*
 * Drives a toggle, a slider and a drop-down with scripted touches and checks their values, their
 * visuals and what their listeners hear. Each test builds its elements under a fresh canvas, adds
 * the control, registers a listener and then sends taps or drags. Those helpers also run frames,
 * so the results can be checked straight after them. Positions are in pixels, which here equal
 * design units.
 */
#include "UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"

namespace wag::test {
namespace {

using ControlsTest = UiTest;

// Half of the 640 x 1136 screen, so it hits any centred element with zero offset.
const glm::vec2 MIDDLE{320, 568};

TEST_F(ControlsTest, ToggleFlipsAndShowsItsGraphic) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* sw = MakeElement(canvas, "Sound", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {120, 60});
    sw->AddComponent<UiImage>();
    SceneObject* knob = MakeElement(sw, "On", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* toggle = sw->AddComponent<Toggle>();
    toggle->m_Graphic = knob;
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> seen;
    toggle->onValueChanged.push_back([&](bool on) { seen.push_back(on); });

    Tap(MIDDLE);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(knob->ActiveSelf());
    Tap(MIDDLE);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(knob->ActiveSelf());
    // Sets the state without a tap, so the list must still hold just the two tapped changes.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "restoring a setting runs no handler";
    toggle->m_Interactable = false;
    // The toggle is on at this point, so a tap that got through would show as off.
    Tap(MIDDLE);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ControlsTest, SliderValueFollowsTheFinger) {
    SceneObject* canvas = MakeCanvas();
    // A 400-unit track centred on screen: x 120..520 px.
    SceneObject* bar = MakeElement(canvas, "Bar", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 40});
    bar->AddComponent<UiImage>();
    SceneObject* area = MakeElement(bar, "Fill Area", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    // Both x anchors and the size are zero, so the fill has no width of its own and any width
    // measured later comes from the slider.
    SceneObject* fill = MakeElement(area, "Fill", {0, 0}, {0, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    fill->AddComponent<UiImage>();
    auto* slider = bar->AddComponent<Slider>();
    slider->m_MinValue = 0;
    slider->m_MaxValue = 10;
    slider->m_FillRect = fill->GetComponent<RectTransform>();
    float last = -1;
    slider->onValueChanged.push_back([&](float v) { last = v; });

    // A press sets the value at once; the drag carries it along, past the track's end it stops.
    Drag({120 + 100, 568}, {120 + 300, 568});
    // The finger ends 300 px into the 400 px track: 0.75 of the range 0 to 10 is 7.5, and the fill
    // is 300 px wide.
    EXPECT_NEAR(slider->Value(), 7.5f, 1e-3f);
    EXPECT_NEAR(last, 7.5f, 1e-3f);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->ScreenRect().z, 300, 0.01f);
    Drag({200, 568}, {900, 568});
    EXPECT_FLOAT_EQ(slider->Value(), 10);

    slider->m_WholeNumbers = true;
    // 3.4 becomes 3, and the fill follows the rounded value: 3 / 10 of 400 px is 120 px.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    EXPECT_NEAR(slider->NormalizedValue(), 0.3f, 1e-6f);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->ScreenRect().z, 120, 0.01f);

    slider->m_Interactable = false;
    // These points lie near the track's left end, so an accepted drag would pull the value well
    // below 3.
    Drag({130, 568}, {140, 568});
    EXPECT_FLOAT_EQ(slider->Value(), 3) << "a display-only bar ignores the finger";
}

TEST_F(ControlsTest, DropdownOpensAListAndSelects) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* dd =
        MakeElement(canvas, "Language", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 200}, {300, 60});
    dd->AddComponent<UiImage>();
    SceneObject* caption = MakeElement(dd, "Caption", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* captionText = caption->AddComponent<UiText>();
    auto* dropdown = dd->AddComponent<Dropdown>();
    dropdown->m_CaptionText = captionText;
    dropdown->SetOptions({"English", "日本語", "Русский"});
    std::vector<int> picked;
    dropdown->onValueChanged.push_back([&](int v) { picked.push_back(v); });
    EXPECT_EQ(captionText->Text(), "English");

    const glm::vec2 at = Centre(dd->GetComponent<RectTransform>()->ScreenRect());
    Tap(at);
    ASSERT_TRUE(dropdown->IsOpen());
    const auto items = dropdown->Items();
    ASSERT_EQ(items.size(), 3u);
    // Items stack downward from the list's lower edge, one drop-down height each.
    const glm::vec4 third = items[2]->GetComponent<RectTransform>()->ScreenRect();
    // 30 is half the control's height of 60, and 120 is the two rows above the third.
    EXPECT_NEAR(third.y, at.y + 30 + 120, 0.01f);
    Tap(Centre(third));
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(captionText->Text(), "Русский");
    EXPECT_EQ(picked, (std::vector<int>{2}));

    // A tap beside the open list closes it and changes nothing.
    Tap(at);
    ASSERT_TRUE(dropdown->IsOpen());
    // The control spans x 170 to 470, so x 20 is clear of it.
    Tap({20, 1100});
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(picked.size(), 1u);
}

} // namespace
} // namespace wag::test
