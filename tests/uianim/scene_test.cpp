// The kit wired in a scene file: every field lands in its member, buttons reach the operations
// ("Hide" tweens, "HideImmediately" jumps), panels answer to Show, Hide and Animate, and every
// behaviour answers to the calls an MgObject or a button makes.
#include "UiAnimFixture.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/anim/MgAnimationFade.h"
#include "game/ui/anim/MgAnimationLink.h"
#include "game/ui/anim/MgAnimationMove.h"
#include "game/ui/anim/MgAnimationPScaleLoop.h"
#include "game/ui/anim/MgAnimationPelto.h"
#include "game/ui/anim/MgObject.h"
#include "game/ui/anim/UICanvasGroupAnim.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wag::test {
namespace {

// Builds the JSON of a button with a single click action. The strings go in unescaped, so they
// must not hold quotes or backslashes. The target path starts at the button itself: "../../Badge"
// climbs to "Buttons", then to "Hud", then goes down to "Badge".
std::string ButtonTo(const char* name, const char* target, const char* operation) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "RectTransform"}, {"type": "UiImage"},
             {"type": "Button", "m_OnClick": [{"target": ")" +
           target + R"(", "operation": ")" + operation + R"("}]}]})";
}

// Badge carries most of the behaviours and links to Ribbon, which in turn links to Bubble. Glow
// has a fade but no MgObject, so its buttons reach the behaviour itself. The panel and its parts
// start switched off, and each button calls one operation on one target.
const std::string SCENE =
    R"({"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
 "children": [
  {"name": "Panel", "active": false, "components": [
     {"type": "RectTransform"}, {"type": "CanvasGroup", "m_Alpha": 0},
     {"type": "UICanvasGroupAnim", "m_DisplayObjects": ["Star 1", "Star 2"], "m_SkipButton": "Skip"}],
   "children": [{"name": "Star 1", "active": false}, {"name": "Star 2", "active": false},
                {"name": "Skip", "active": false}]},
  {"name": "Badge", "components": [
     {"type": "RectTransform"},
     {"type": "MgObject", "canAnimate": true},
     {"type": "MgAnimationFade", "animDuration": 0.25},
     {"type": "MgAnimationMove", "m_Start": [0, -200], "m_End": [10, 20], "animDuration": 0.4,
      "showEase": "linear", "hideEase": "OutQuad", "moveEase": "inSine"},
     {"type": "MgAnimationScale"},
     {"type": "MgAnimationPScaleLoop", "timerAnimate": 0.5, "isAnimate": false},
     {"type": "MgAnimationLinkObject", "m_Link": "../Ribbon", "delay": 0.3, "delayHide": false},
     {"type": "MgAnimationSpine"}, {"type": "MgAnimationWiggle"}]},
  {"name": "Ribbon", "components": [
     {"type": "RectTransform"}, {"type": "MgObject", "m_Anims": ["."]},
     {"type": "MgAnimationFade"}, {"type": "MgAnimationLink", "m_Link": "../Bubble", "delay": 0.2}]},
  {"name": "Bubble", "components": [
     {"type": "RectTransform"}, {"type": "StateMachine"},
     {"type": "MgAnimationPelto", "customDelay": 0.7, "showAnim_paramName": "open", "hideAnim_paramName": "shut"}]},
  {"name": "Glow", "components": [{"type": "RectTransform"}, {"type": "MgAnimationFade"}]},
  {"name": "Buttons", "components": [{"type": "RectTransform"}], "children": [)" +
    ButtonTo("Show Badge", "../../Badge", "Show") + "," + ButtonTo("Hide Badge", "../../Badge", "Hide") +
    "," + ButtonTo("Drop Badge", "../../Badge", "HideImmediately") + "," +
    ButtonTo("Shake Badge", "../../Badge", "Shake") + "," +
    ButtonTo("Punch Badge", "../../Badge", "PunchScale") + "," +
    ButtonTo("Move Badge", "../../Badge", "Move") + "," + ButtonTo("Open", "../../Panel", "Show") + "," +
    ButtonTo("Reveal", "../../Panel", "Animate") + "," + ButtonTo("Close", "../../Panel", "Hide") + "," +
    ButtonTo("Pulse", "../../Badge", "LoopAnim") + "," + ButtonTo("Hide Glow", "../../Glow", "Hide") + "," +
    ButtonTo("Drop Glow", "../../Glow", "HideImmediately") + R"(]}
 ]})";

class SceneTest : public UiAnimTest {
protected:
    // Returns null when the scene does not parse, so tests assert on it before they use Find or
    // Click, both of which need `root`.
    SceneObject* Load() {
        // Listens before the text is parsed, so an error such as an unknown field would fail the
        // load with its own message.
        LogCapture log;
        auto t = Templates::FromText(SCENE, "Scenes/KitTest");
        EXPECT_EQ(log.ErrorCount(), 0u) << (log.Entries().empty() ? "" : log.Entries().front().text);
        if (!t) return nullptr;
        root = Templates::Instantiate(*t, canvas);
        return root;
    }
    // The path starts below the root, as in "Panel/Skip", and must exist: the result is
    // dereferenced unchecked.
    SceneObject& Find(const std::string& path) { return *root->FindChild(path); }
    // Calls the button directly instead of tapping a screen position, so it does not matter where
    // the buttons lie or whether they overlap.
    void Click(const std::string& name) { Find("Buttons/" + name).GetComponent<Button>()->Click(); }
    SceneObject* root = nullptr;
};

TEST_F(SceneTest, EveryFieldLandsInItsMember) {
    ASSERT_TRUE(Load());
    SceneObject& badge = Find("Badge");
    EXPECT_FLOAT_EQ(badge.GetComponent<MgAnimationFade>()->animDuration, 0.25f);
    const auto* move = badge.GetComponent<MgAnimationMove>();
    EXPECT_EQ(move->m_Start, glm::vec2(0, -200));
    EXPECT_EQ(move->m_End, glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(move->animDuration, 0.4f);
    // The scene writes "linear", "OutQuad" and "inSine", so the case of the first letter must make
    // no difference.
    EXPECT_EQ(move->showEase, Ease::Linear);
    EXPECT_EQ(move->hideEase, Ease::OutQuad);
    EXPECT_EQ(move->moveEase, Ease::InSine);
    EXPECT_FLOAT_EQ(badge.GetComponent<MgAnimationPScaleLoop>()->timerAnimate, 0.5f);
    const auto* toRibbon = badge.GetComponent<MgAnimationLinkObject>();
    // The scene gives only the path of an object; the type of the reference decides which
    // component on it is meant, here its MgObject.
    EXPECT_EQ(toRibbon->m_Link.Get(), Find("Ribbon").GetComponent<MgObject>());
    EXPECT_FLOAT_EQ(toRibbon->delay, 0.3f);
    EXPECT_FALSE(toRibbon->delayHide);
    const auto* toBubble = Find("Ribbon").GetComponent<MgAnimationLink>();
    // A link to a behaviour passes over the StateMachine that is listed first on Bubble and takes
    // the first MgAnimation, the Pelto one.
    EXPECT_EQ(toBubble->m_Link.Get(), Find("Bubble").GetComponent<MgAnimationPelto>());
    EXPECT_FLOAT_EQ(toBubble->delay, 0.2f);
    // The scene leaves this field out for Ribbon, so this checks the default: hides wait as well.
    EXPECT_TRUE(toBubble->delayHide);
    const auto* pelto = Find("Bubble").GetComponent<MgAnimationPelto>();
    EXPECT_FLOAT_EQ(pelto->customDelay, 0.7f);
    EXPECT_EQ(pelto->showAnim_paramName, "open");
    EXPECT_EQ(pelto->hideAnim_paramName, "shut");
    const auto* panel = Find("Panel").GetComponent<UICanvasGroupAnim>();
    // Stops the test on a wrong size, because the next line reads the second entry.
    ASSERT_EQ(panel->m_DisplayObjects.size(), 2u);
    EXPECT_EQ(panel->m_DisplayObjects[1].Get(), &Find("Panel/Star 2"));
    EXPECT_EQ(panel->m_SkipButton.Get(), &Find("Panel/Skip"));
    // Listing "." picks the first behaviour on the object.
    const auto* ribbon = Find("Ribbon").GetComponent<MgObject>();
    // With the fade alone in its list, Ribbon's MgObject does not drive the link beside it, so
    // showing Ribbon leaves Bubble alone.
    ASSERT_EQ(ribbon->m_Anims.size(), 1u);
    EXPECT_EQ(ribbon->m_Anims[0].Get(), Find("Ribbon").GetComponent<MgAnimationFade>());
}

TEST_F(SceneTest, ButtonsDriveElementsAndPanels) {
    ASSERT_TRUE(Load());
    SceneObject& badge = Find("Badge");
    // The scene gives Badge no CanvasGroup, so this read depends on one having been added along
    // with the behaviours.
    auto alpha = [&] { return badge.GetComponent<CanvasGroup>()->Alpha(); };
    auto& rect = *badge.GetComponent<RectTransform>();
    EXPECT_EQ(rect.m_AnchoredPosition, glm::vec2(0, -200)) << "the scene's element starts hidden";

    Click("Show Badge");
    // The ribbon starts at 0.3 s and so has 0.6 s left for its own fade.
    Seconds(0.9); // the ribbon follows 0.3 s later
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(rect.m_AnchoredPosition, glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(Find("Ribbon").GetComponent<CanvasGroup>()->Alpha(), 1) << "the link showed the ribbon";

    Click("Shake Badge");
    EXPECT_FALSE(badge.GetComponent<MgObject>()->canAnimate);
    // Outlasts the 0.5 s shake; a punch asked for earlier would be ignored, and the busy check
    // after it would only see the shake.
    Seconds(0.6);
    Click("Punch Badge");
    EXPECT_FALSE(badge.GetComponent<MgObject>()->canAnimate);
    Seconds(0.6);

    Click("Hide Badge");
    // Three frames are 0.05 s of a 0.25 s fade: a tween is still above half, whereas a jump would
    // already read 0.
    Frames(3);
    EXPECT_GT(alpha(), 0.5f) << "\"Hide\" fades";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(alpha(), 0);
    Click("Show Badge");
    Frames(3);
    // Drops the badge while its show is only three frames in. Both checks follow without another
    // frame, so fade and move must each jump inside the click.
    Click("Drop Badge");
    EXPECT_FLOAT_EQ(alpha(), 0) << "\"HideImmediately\" jumps";
    EXPECT_EQ(rect.m_AnchoredPosition, glm::vec2(0, -200));

    // A behaviour answers to the same two hides.
    auto glow = [&] { return Find("Glow").GetComponent<CanvasGroup>()->Alpha(); };
    // No MgObject ever hid Glow, so it is still fully visible and the fade-out has somewhere to
    // start.
    Click("Hide Glow");
    Frames(3);
    EXPECT_GT(glow(), 0.5f);
    Click("Drop Glow");
    EXPECT_FLOAT_EQ(glow(), 0);

    // The drop left the badge at scale 0. LoopAnim belongs to the pulse behaviour, not to
    // MgObject, so the click must find the right component on the target; a scale away from 0
    // shows that it did.
    Click("Pulse");
    Seconds(0.2);
    EXPECT_NE(badge.GetTransform().LocalScale(), glm::vec3(0));

    Click("Open");
    SceneObject& panel = Find("Panel");
    EXPECT_TRUE(panel.ActiveSelf());
    Click("Reveal");
    // With two parts the skip button is due at 0.3 * (2 + 2) = 1.2 s.
    Seconds(1.3);
    EXPECT_TRUE(Find("Panel/Star 2").ActiveSelf());
    EXPECT_TRUE(Find("Panel/Skip").ActiveSelf());
    Click("Close");
    // Longer than the 0.2 s fade, after which a hidden panel is switched off.
    Seconds(0.3);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(SceneTest, EveryKitTypeAnswersToItsOperations) {
    // The operations that each type in the table must answer to, whatever it adds in `extra`.
    const std::vector<std::string> behaviour = {"Show", "Hide", "HideImmediately"};
    const struct {
        const char* type;
        std::vector<std::string> extra;
    } types[] = {
        {"MgObject", {"Move", "Shake", "PunchScale"}},
        {"MgAnimationFade", {}},
        {"MgAnimationMove", {"Move"}},
        {"MgAnimationScale", {}},
        {"MgAnimationPScaleLoop", {"LoopAnim"}},
        {"MgAnimationPelto", {}},
        {"MgAnimationLink", {}},
        {"MgAnimationLinkObject", {}},
        {"MgAnimationSpine", {}},
        {"MgAnimationWiggle", {}},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        // Looked up by the name a scene file would use, so a type that is not registered fails
        // here before its operations are read.
        const ComponentType* type = TypeRegistry::Find(t.type);
        ASSERT_NE(type, nullptr);
        std::vector<std::string> ops = behaviour;
        ops.insert(ops.end(), t.extra.begin(), t.extra.end());
        for (const std::string& op : ops)
            EXPECT_TRUE(type->operations.contains(op)) << op;
    }
    // Panels are checked for their own set, and the plain UICanvasGroup must answer to Animate
    // too.
    for (const char* panel : {"UICanvasGroup", "UICanvasGroupAnim"})
        for (const char* op : {"Show", "Hide", "Animate"})
            EXPECT_TRUE(TypeRegistry::Find(panel)->operations.contains(op)) << panel << " " << op;
}

// The example in docs/ui-animation.md loads and plays as the text around it says.
TEST_F(SceneTest, TheDocumentedPanelLoadsAndPlays) {
    Resources::SetRoot(WAGWELL_RESOURCES_DIR);
    // The document lies beside the resources folder. If it cannot be opened the text stays empty,
    // no fence is found, and the assertion below stops the test.
    std::ifstream file(std::filesystem::path(WAGWELL_RESOURCES_DIR) / "../docs/ui-animation.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    // Takes the first json block of the document, so another one placed before the example would
    // be loaded instead. The 8 used below is the length of this opening fence with its line break.
    const size_t from = doc.find("```json\n");
    ASSERT_NE(from, std::string::npos);
    const size_t to = doc.find("```", from + 8);
    LogCapture log;
    auto t = Templates::FromText(doc.substr(from + 8, to - from - 8), "docs/ui-animation.md");
    ASSERT_TRUE(t) << (log.Entries().empty() ? "" : log.Entries().front().text);
    root = Templates::Instantiate(*t, canvas);
    auto* panel = root->GetComponent<UICanvasGroup>();
    // A reference instead of a plain pointer, so the callback can tell whether the title still
    // exists when the panel's fade ends.
    Ref<MgObject> title(Find("Title").GetComponent<MgObject>());
    panel->Show([title] {
        if (title) title->Show();
    });
    // Covers the panel's 0.2 s fade, the title's show that its callback starts, and the button
    // that follows the title.
    Seconds(1.2);
    SceneObject& claim = Find("Claim");
    EXPECT_FLOAT_EQ(Find("Title").GetComponent<CanvasGroup>()->Alpha(), 1);
    EXPECT_GT(claim.GetTransform().LocalScale().x, 0.9f) << "the button came after the title";
    claim.GetComponent<Button>()->Click();
    EXPECT_FALSE(claim.GetComponent<MgObject>()->canAnimate) << "it shakes";
    // One click both shakes the button and closes the panel; 0.3 s is enough for the 0.2 s fade
    // but not for the 0.5 s shake, so the panel goes without waiting for it.
    Seconds(0.3);
    EXPECT_FALSE(root->ActiveSelf()) << "and the panel is gone";
    // The capture began before parsing, so this covers loading, playing and closing. The message
    // is read only on failure, when the log has an entry.
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Entries().front().text;
}

} // namespace
} // namespace wag::test
