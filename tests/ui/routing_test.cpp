/*
 * Sends taps and drags through the fixture and checks which button, if any, gets the click.
 * Buttons add to the int they were given, so each test resets or compares counters after a
 * gesture. The rules covered are canvas and sibling order, group and button switches, the drag
 * threshold, and handlers bound by name in a template.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/CanvasGroup.h"

namespace wag::test {
namespace {

using RoutingTest = UiTest;

// The centre of the 640 x 1136 screen, where buttons made without a position sit, so that they
// overlap there.
const glm::vec2 MIDDLE{320, 568};

TEST_F(RoutingTest, TopmostTargetWinsAcrossCanvasesAndSiblings) {
    int low = 0, high = 0, first = 0, second = 0;
    // Made first but sorted higher: sorting order decides, not creation order.
    SceneObject* top = MakeCanvas(1, "Top");
    SceneObject* bottom = MakeCanvas(0, "Bottom");
    MakeButton(top, "High", &high);
    MakeButton(bottom, "Low", &low);
    Tap(MIDDLE);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    // In one canvas the later sibling is drawn on top and takes the touch.
    top->SetActive(false);
    // Low goes too, so only First and Second compete for the next tap.
    bottom->FindChild("Low")->SetActive(false);
    MakeButton(bottom, "First", &first);
    MakeButton(bottom, "Second", &second);
    Tap(MIDDLE);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    // Beside the buttons nothing is hit.
    EXPECT_TRUE(events().IsPointerOverUi(MIDDLE));
    EXPECT_FALSE(events().IsPointerOverUi({10, 10}));
}

TEST_F(RoutingTest, CanvasGroupsAndDisabledButtonsStopTouches) {
    int below = 0, above = 0;
    SceneObject* canvas = MakeCanvas();
    MakeButton(canvas, "Below", &below, {0, 0}, {600, 600});
    SceneObject* panel = MakeElement(canvas, "Panel", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* aboveButton = MakeButton(panel, "Above", &above);

    struct Case {
        const char* what;
        bool interactable, blocks, buttonOn;
        int wantAbove, wantBelow;
        // True in every case: when the group lets touches through, the big button below is still
        // UI.
        bool overUi;
    };
    const Case cases[] = {
        {"plain panel", true, true, true, 1, 0, true},
        {"group not interactable: blocks, does nothing", false, true, true, 0, 0, true},
        {"group lets touches through", true, false, true, 0, 1, true},
        {"button switched off: still in the way", true, true, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        above = below = 0;
        // The two group switches differ: without m_Interactable the button still takes the hit and
        // swallows it, while without m_BlocksRaycasts it is passed over and the touch reaches
        // Below.
        group->m_Interactable = c.interactable;
        group->m_BlocksRaycasts = c.blocks;
        aboveButton->m_Interactable = c.buttonOn;
        Tap(MIDDLE);
        EXPECT_EQ(above, c.wantAbove);
        EXPECT_EQ(below, c.wantBelow);
        EXPECT_EQ(events().IsPointerOverUi(MIDDLE), c.overUi);
    }
    // Outside the panel's button but on the big one below.
    group->m_BlocksRaycasts = true;
    group->m_Interactable = true;
    below = 0;
    Tap(MIDDLE + glm::vec2(250, 0));
    EXPECT_EQ(below, 1);
}

TEST_F(RoutingTest, DragPastTheThresholdIsNotAClick) {
    int clicks = 0;
    SceneObject* canvas = MakeCanvas();
    MakeButton(canvas, "Wide", &clicks, {0, 0}, {600, 200});
    struct Case {
        float dpi, travel;
        int want;
    };
    // 10 px at 160 dpi, 20 px at 320 dpi.
    const Case cases[] = {{160, 6, 1}, {160, 15, 0}, {320, 15, 1}, {320, 25, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dpi " + std::to_string(c.dpi) + " travel " + std::to_string(c.travel));
        screen().dpi = c.dpi;
        clicks = 0;
        Drag(MIDDLE, MIDDLE + glm::vec2(c.travel, 0));
        EXPECT_EQ(clicks, c.want);
    }
    // The dpi is still 320 from the last case. Setting 40 replaces the derived 20, so a travel of
    // 30 counts as a click again.
    EXPECT_FLOAT_EQ(events().DragThreshold(), 20);
    events().SetDragThreshold(40);
    clicks = 0;
    Drag(MIDDLE, MIDDLE + glm::vec2(30, 0));
    EXPECT_EQ(clicks, 1);
    // Released off the button it was pressed on: no click either.
    clicks = 0;
    // The button ends at x 620, so this goes from 610 to 630. Its travel of 20 is under the
    // threshold of 40, which leaves the release outside as the only reason for no click.
    Drag(MIDDLE + glm::vec2(290, 0), MIDDLE + glm::vec2(310, 0));
    EXPECT_EQ(clicks, 0);
}

struct Counter : Component {
    int bumps = 0;
    void Bump() { ++bumps; }
};

TEST_F(RoutingTest, NameBoundHandlerCallsTheOperation) {
    // Must come before the template is loaded, since bindings are checked against registered
    // operations at that point.
    TypeRegistry::Register<Counter>("UiTestCounter").Operation("Bump", &Counter::Bump);
    auto t = Templates::FromText(
        R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [
          {"name": "Logic", "components": [{"type": "UiTestCounter"}]},
          {"name": "Go", "components": [
            {"type": "RectTransform", "m_SizeDelta": [200, 100]},
            {"type": "UiImage", "m_Color": "#FF8800FF"},
            {"type": "Button", "m_OnClick": [{"target": "../Logic", "operation": "Bump"},
                                             {"target": "/Logic", "operation": "Bump"}]}]}]})",
        "bound button");
    ASSERT_TRUE(t);
    SceneObject* root = Templates::Instantiate(*t);
    auto* counter = root->FindChild("Logic")->GetComponent<Counter>();
    Tap(MIDDLE);
    // One tap, two bindings: the relative and the rooted path both lead to the same Logic object.
    EXPECT_EQ(counter->bumps, 2);

    // An operation the target lacks is caught when the template loads.
    LogCapture log;
    EXPECT_FALSE(Templates::FromText(R"({"name": "C", "children": [{"name": "Logic"}, {"name": "Go",
        "components": [{"type": "Button", "m_OnClick": [{"target": "../Logic", "operation": "Nope"}]}]}]})",
                                     "bad binding"));
    EXPECT_TRUE(log.HasError("Nope"));
}

} // namespace
} // namespace wag::test
