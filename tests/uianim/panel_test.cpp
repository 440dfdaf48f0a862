// Fading panels: Show wakes and unlocks a panel at once and Hide locks it at once; the callback and
// the "panel" event come when the 0.2 s fade ends, after a hidden panel is switched off. A fade cut
// short by the opposite call never reports. The reveal of a panel's parts keeps its 0.3 s beat.
#include "UiAnimFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "game/ui/anim/UICanvasGroupAnim.h"

namespace wag::test {
namespace {

class PanelTest : public UiAnimTest {
protected:
    // The alpha is set before the panel component is added, and the object is switched off last,
    // so the component is always added to an active object.
    template <class T = UICanvasGroup> T* Panel(bool active, float alpha) {
        SceneObject* o = Element("Panel");
        o->AddComponent<CanvasGroup>()->m_Alpha = alpha;
        auto* panel = o->AddComponent<T>();
        o->SetActive(active);
        return panel;
    }
    static float Alpha(UICanvasGroup& p) { return p.Group().Alpha(); }
    // A callback that notes its name and whether the panel was on when it ran.
    UICanvasGroup::Callback Noting(std::string name, UICanvasGroup& panel) {
        SceneObject* o = &panel.Object();
        // Captures the object, not the panel component, and copies the name. The state is read
        // when the callback runs: "done off" means the object was already switched off by then.
        return [this, name, o] { Add(name + (o->ActiveSelf() ? " on" : " off")); };
    }
};

struct FadeCase {
    const char* name;
    bool startActive;
    float startAlpha;
    bool show;
    float endAlpha;
    bool endActive;
    const char* event;
};

// The half-faded row has only 0.5 of alpha to cover but must still take the full fade time, as the
// length does not shrink with the distance.
const FadeCase FADES[] = {
    {"show a switched-off panel", false, 0, true, 1, true, "panel Panel shown"},
    {"show a half-faded panel", true, 0.5f, true, 1, true, "panel Panel shown"},
    {"hide a shown panel", true, 1, false, 0, false, "panel Panel hidden"},
};

TEST_F(PanelTest, EachFadeUnlocksOrLocksAtOnceAndReportsOnceWhenItEnds) {
    for (const FadeCase& c : FADES) {
        SCOPED_TRACE(c.name);
        notes.clear();
        UICanvasGroup* panel = Panel(c.startActive, c.startAlpha);
        // Set to the opposite of what is expected, so the check below passes only if Show or Hide
        // wrote it.
        panel->Group().m_Interactable = !c.show;
        const double start = Now();
        if (c.show)
            panel->Show(Noting("done", *panel));
        else
            panel->Hide(Noting("done", *panel));
        EXPECT_TRUE(panel->Object().ActiveSelf()) << "the panel is on while it fades";
        EXPECT_EQ(panel->Group().m_Interactable, c.show) << "usable, or locked, from the first moment";

        // Half of the 0.2 s fade. The alpha must be clear of both ends by 0.05: for the half-faded
        // panel, between 0.55 and 0.95.
        Seconds(0.1);
        EXPECT_GT(std::abs(Alpha(*panel) - c.startAlpha), 0.05f) << "the fade is under way";
        EXPECT_GT(std::abs(Alpha(*panel) - c.endAlpha), 0.05f) << "and not over";
        EXPECT_TRUE(notes.empty());

        ASSERT_TRUE(Until([&] { return !notes.empty(); }));
        // The callback and the event come on a frame, hence the tolerance of a frame and a half.
        EXPECT_NEAR(notes[0].time - start, UICanvasGroup::FADE_DURATION, 1.5 * FRAME);
        // Waits well past the end, so a second report would make the exact list of notes below too
        // long.
        Seconds(0.5);
        EXPECT_FLOAT_EQ(Alpha(*panel), c.endAlpha);
        EXPECT_EQ(panel->Object().ActiveSelf(), c.endActive);
        // The object is switched off before the callback hears of it.
        const std::string done = std::string("done ") + (c.endActive ? "on" : "off");
        // The order is part of the rule: the event first, then the callback.
        EXPECT_EQ(Whats(), (std::vector<std::string>{c.event, done}));
        e.Destroy(&panel->Object());
        Frames(1);
    }
}

struct CutCase {
    const char* name;
    bool firstShow; // the fade that is cut short 0.1 s in
    float endAlpha;
    bool endActive;
    std::vector<std::string> heard;
};

// Only the second call is heard. Its fade ends normally, so its event and its callback both come,
// while the first call leaves nothing.
const CutCase CUTS[] = {
    {"show during a fade-out", false, 1, true, {"panel Panel shown", "show on"}},
    {"hide during a fade-in", true, 0, false, {"panel Panel hidden", "hide off"}},
};

TEST_F(PanelTest, TheOppositeCallDuringAFadeCancelsItAndItsCallback) {
    for (const CutCase& c : CUTS) {
        SCOPED_TRACE(c.name);
        notes.clear();
        // Starts at the far end from where the first fade goes, so that fade has its whole way to
        // run when it is cut.
        UICanvasGroup* panel = Panel(true, c.firstShow ? 0.0f : 1.0f);
        auto call = [&](bool show) {
            if (show)
                panel->Show(Noting("show", *panel));
            else
                panel->Hide(Noting("hide", *panel));
        };
        call(c.firstShow);
        Seconds(0.1);
        call(!c.firstShow);
        // Longer than either fade, so a cancelled one that still finished would add its notes or
        // switch the panel the wrong way.
        Seconds(1);
        EXPECT_FLOAT_EQ(Alpha(*panel), c.endAlpha);
        EXPECT_EQ(panel->Object().ActiveSelf(), c.endActive);
        // One expected value serves for both: a panel left on must be usable, and one switched off
        // must be locked.
        EXPECT_EQ(panel->Group().m_Interactable, c.endActive);
        EXPECT_EQ(Whats(), c.heard);
        e.Destroy(&panel->Object());
        Frames(1);
    }
}

TEST_F(PanelTest, APanelRemovedMidFadeNeverCallsBack) {
    UICanvasGroup* panel = Panel(true, 1);
    panel->Hide(Noting("hide", *panel));
    Seconds(0.1);
    // The component goes, its object and canvas group stay.
    e.Destroy(panel);
    Seconds(1);
    // The message is built only if the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(notes.empty()) << Whats().front();
}

TEST_F(PanelTest, APanelWithoutACanvasGroupGetsOne) {
    SceneObject* o = Element("Panel");
    auto* panel = o->AddComponent<UICanvasGroup>();
    panel->Hide();
    Seconds(0.5);
    // Has to stop the test when the group is absent, as the next line uses the pointer.
    ASSERT_NE(o->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(o->ActiveSelf());
}

struct RevealCase {
    int parts;
    // One time for each part, since the test reads this list by part index.
    std::vector<double> partTimes;
    double skipTime;
};

// Part i, counted from 0, comes at 0.3 * (i + 1) s and the skip button at 0.3 * (parts + 2) s:
// three parts give 0.3, 0.6, 0.9 and then 1.5. Without parts the two extra beats remain, 0.6 s.
const RevealCase REVEALS[] = {
    {3, {0.3, 0.6, 0.9}, 1.5},
    {1, {0.3}, 0.9},
    {0, {}, 0.6},
};

TEST_F(PanelTest, AnimateRevealsThePartsOnABeatAndTheSkipButtonTwoBeatsAfterTheLast) {
    for (const RevealCase& c : REVEALS) {
        SCOPED_TRACE(std::to_string(c.parts) + " parts");
        auto* panel = Panel<UICanvasGroupAnim>(false, 0);
        std::vector<SceneObject*> parts;
        for (int i = 0; i < c.parts; ++i) {
            parts.push_back(Element(("Part " + std::to_string(i)).c_str(), &panel->Object()));
            // Parts start switched off, so the first frame on which one is active is its reveal.
            parts.back()->SetActive(false);
            panel->m_DisplayObjects.emplace_back(parts.back());
        }
        SceneObject* skip = Element("Skip", &panel->Object());
        skip->SetActive(false);
        panel->m_SkipButton = Ref<SceneObject>(skip);

        // Show comes before Animate because this panel starts switched off and Show wakes it.
        panel->Show();
        panel->Animate();
        const double start = Now();
        // -1 stands for not seen yet. A part that never appears keeps it and fails the comparison
        // with its time below.
        std::vector<double> seen(parts.size(), -1);
        double skipSeen = -1;
        // The condition doubles as the recorder: each time it is tested it notes the parts that
        // have just come on, and it ends the wait with the skip button.
        ASSERT_TRUE(Until([&] {
            for (size_t i = 0; i < parts.size(); ++i)
                if (seen[i] < 0 && parts[i]->ActiveSelf()) seen[i] = Now() - start;
            if (skipSeen < 0 && skip->ActiveSelf()) skipSeen = Now() - start;
            return skipSeen >= 0;
        }));
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_NEAR(seen[i], c.partTimes[i], 1.5 * FRAME) << "part " << i;
        EXPECT_NEAR(skipSeen, c.skipTime, 1.5 * FRAME);
        e.Destroy(&panel->Object());
        Frames(1);
    }
}

TEST_F(PanelTest, ALongRowOfPartsKeepsToTheBeat) {
    auto* panel = Panel<UICanvasGroupAnim>(true, 1);
    std::vector<SceneObject*> parts;
    for (int i = 0; i < 12; ++i) {
        parts.push_back(Element("Part", &panel->Object()));
        parts.back()->SetActive(false);
        panel->m_DisplayObjects.emplace_back(parts.back());
    }
    panel->Animate();
    const double start = Now();
    ASSERT_TRUE(Until([&] { return parts.back()->ActiveSelf(); }));
    // Twelve beats are 3.6 s. If each wait began at the last wake, up to a frame could be lost per
    // part, as much as 0.2 s in all, far beyond the tolerance.
    EXPECT_NEAR(Now() - start, 0.3 * 12, 1.5 * FRAME) << "each wait counts from the start, not the last wake";
}

} // namespace
} // namespace wag::test
