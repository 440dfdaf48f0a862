// Elements: MgObject drives the fade, move and scale of its object together. Every element starts
// hidden; on a switched-off element Show jumps to the end while Hide(false) still tweens; the three
// values move apart (a fade or a move never stops a scale); a hidden button takes no taps; a pulse
// ends with the hide that shrinks its element; the state machine behaviour sets its two bools.
#include "UiAnimFixture.h"

#include "engine/anim/StateMachine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/anim/MgAnimationFade.h"
#include "game/ui/anim/MgAnimationMove.h"
#include "game/ui/anim/MgAnimationPScaleLoop.h"
#include "game/ui/anim/MgAnimationPelto.h"
#include "game/ui/anim/MgAnimationScale.h"
#include "game/ui/anim/MgObject.h"

namespace wag::test {
namespace {

// Both points share y = 40, so the x that the move row reads, from -300 to 0, tells the whole way.
const glm::vec2 START{-300, 40};
const glm::vec2 END{0, 40};

// One behaviour per row, read as one number: hidden at `hidden`, shown at `shown`.
struct Kind {
    const char* name;
    // Runs before the MgObject is added, so whatever it sets up is in place when the element is
    // first hidden.
    std::function<void(SceneObject&)> add;
    std::function<float(SceneObject&)> read;
    float hidden, shown;
};

// Order matters: the move test picks its row as KINDS[1]. The fade row adds no CanvasGroup of its
// own, so its read counts on one being on the object by then.
const Kind KINDS[] = {
    {"fade", [](SceneObject& o) { o.AddComponent<MgAnimationFade>(); },
     [](SceneObject& o) { return o.GetComponent<CanvasGroup>()->Alpha(); }, 0, 1},
    {"move",
     [](SceneObject& o) {
         // The two ends are set in the setup callback, so they are known when the MgObject arrives
         // and puts the element at its hidden value, x = -300.
         o.AddComponent<MgAnimationMove>([](MgAnimationMove& m) {
             m.m_Start = START;
             m.m_End = END;
         });
     },
     [](SceneObject& o) { return o.GetComponent<RectTransform>()->m_AnchoredPosition.x; }, START.x, END.x},
    {"scale", [](SceneObject& o) { o.AddComponent<MgAnimationScale>(); },
     [](SceneObject& o) { return o.GetTransform().LocalScale().x; }, 0, 1},
};

class ElementTest : public UiAnimTest {
protected:
    // An element with the behaviours and its MgObject last, as scenes write them.
    MgObject* Make(const std::vector<const Kind*>& kinds, const char* name = "Element") {
        SceneObject* o = Element(name);
        for (const Kind* k : kinds)
            k->add(*o);
        // Adding the MgObject sends an immediate hide to the behaviours already on the object,
        // which is why it comes last and why a fresh element reads as hidden.
        return o->AddComponent<MgObject>();
    }
    MgObject* Make(const Kind& kind) { return Make(std::vector<const Kind*>{&kind}); }
    // Counts the beats (the scale rising above 1) over `seconds`.
    int Pulses(SceneObject& o, double seconds) {
        int pulses = 0;
        bool up = false;
        for (int i = 0; i < int(seconds * 60); ++i) {
            e.RunFrame();
            // Counts rising edges: scales of 1, 1.05, 1.1, 1.02, 1 make one beat, however many
            // frames it lasts. The 0.001 margin ignores rounding noise. A beat already above 1 at
            // the first frame counts too, because `up` starts false.
            const bool now = o.GetTransform().LocalScale().x > 1.001f;
            if (now && !up) ++pulses;
            up = now;
        }
        return pulses;
    }
    // Strictly inside the range, with a margin of 0.001 at both ends, so a value that has not left
    // one end or has already landed on the other fails. The ends may come in either order.
    static bool Between(float v, float a, float b) {
        return v > std::min(a, b) + 1e-3f && v < std::max(a, b) - 1e-3f;
    }
};

TEST_F(ElementTest, AnElementStartsHiddenAndTweensInAndOut) {
    for (const Kind& k : KINDS) {
        SCOPED_TRACE(k.name);
        MgObject* element = Make(k);
        SceneObject& o = element->Object();
        EXPECT_FLOAT_EQ(k.read(o), k.hidden) << "hidden from the start";

        // Looked at where neither out-back nor in-back overshoots.
        element->Show();
        Seconds(0.1);
        EXPECT_TRUE(Between(k.read(o), k.hidden, k.shown)) << k.read(o);
        // 0.55 s after Show the tween must have landed, not just come close.
        Seconds(0.45);
        EXPECT_FLOAT_EQ(k.read(o), k.shown);

        element->Hide(false);
        // An in-back ease first backs away past its starting value, and an out-back ease
        // overshoots near its end. So the hide is looked at late, at 0.35 s, where the show was
        // looked at early, at 0.1 s.
        Seconds(0.35);
        EXPECT_TRUE(Between(k.read(o), k.hidden, k.shown)) << k.read(o);
        Seconds(0.2);
        EXPECT_FLOAT_EQ(k.read(o), k.hidden);

        element->Show();
        Seconds(0.2);
        // The show is only 0.2 s in. The value is read before another frame runs, so the jump has
        // to happen inside the call.
        element->Hide(true);
        EXPECT_FLOAT_EQ(k.read(o), k.hidden) << "an immediate hide jumps";
        // Long enough for the rest of the interrupted show; a tween still alive would carry the
        // value back up to `shown`.
        Seconds(0.5);
        EXPECT_FLOAT_EQ(k.read(o), k.hidden) << "and the show it cut short is over";
        e.Destroy(&o);
    }
}

TEST_F(ElementTest, OnASwitchedOffElementShowJumpsButHideStillTweens) {
    for (const Kind& k : KINDS) {
        SCOPED_TRACE(k.name);
        MgObject* element = Make(k);
        SceneObject& o = element->Object();
        // Switched off only after Make, so the behaviours have been set up on an active object
        // first.
        o.SetActive(false);

        element->Show();
        EXPECT_FLOAT_EQ(k.read(o), k.shown) << "Show jumps to the end";

        element->Hide(false);
        // No frame has run since Hide, so a value still at `shown` proves that it did not jump;
        // the later looks prove that the tween goes on although the object is off.
        EXPECT_FLOAT_EQ(k.read(o), k.shown);
        Seconds(0.35);
        EXPECT_TRUE(Between(k.read(o), k.hidden, k.shown)) << "Hide tests only `immediately`: " << k.read(o);
        Seconds(0.2);
        EXPECT_FLOAT_EQ(k.read(o), k.hidden);
        e.Destroy(&o);
    }
}

TEST_F(ElementTest, SwitchingAnElementOffResetsItToHidden) {
    std::vector<const Kind*> all;
    for (const Kind& k : KINDS)
        all.push_back(&k);
    MgObject* element = Make(all);
    element->Show();
    Seconds(0.6);
    // No Hide is called and no frame runs before the check: switching off must put back the hidden
    // values by itself, at once.
    element->Object().SetActive(false);
    for (const Kind& k : KINDS)
        EXPECT_FLOAT_EQ(k.read(element->Object()), k.hidden) << k.name;
}

// All three tweens start from one Show on the same object. If starting one stopped the others, the
// values they drive would be left short of `shown`.
TEST_F(ElementTest, FadeMoveAndScaleOnOneElementEachLand) {
    std::vector<const Kind*> all;
    for (const Kind& k : KINDS)
        all.push_back(&k);
    MgObject* element = Make(all);
    element->Show();
    Seconds(0.6);
    for (const Kind& k : KINDS)
        EXPECT_FLOAT_EQ(k.read(element->Object()), k.shown) << k.name;
}

TEST_F(ElementTest, ShowAndHideDriveTheListedBehavioursInOrder) {
    SceneObject* o = Element("Element");
    Probe(*o, "first");
    ProbeAnim* second = Probe(*o, "second");
    Probe(*o, "third");
    auto* all = o->AddComponent<MgObject>();
    // Nobody has called Hide yet: these notes come from the creation of the MgObject, which hides
    // at once whatever it finds, in component order.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"first hide now", "second hide now", "third hide now"}));
    notes.clear();
    all->Hide(false);
    all->Show();
    EXPECT_EQ(Whats(), (std::vector<std::string>{"first hide", "second hide", "third hide", "first show",
                                                 "second show", "third show"}));

    // A scene that lists the behaviours drives only those.
    notes.clear();
    // A second MgObject on the same object, with its list set in the setup callback. The list is
    // in force from the first hide on, so only "second" hears both the hide at creation and the
    // show.
    auto* listed =
        o->AddComponent<MgObject>([second](MgObject& m) { m.m_Anims = {Ref<MgAnimation>(second)}; });
    listed->Show();
    EXPECT_EQ(Whats(), (std::vector<std::string>{"second hide now", "second show"}));
}

TEST_F(ElementTest, AHiddenButtonTakesNoTaps) {
    int clicks = 0;
    Button* button = MakeButton(canvas, "Button", &clicks);
    auto* element = button->Object().AddComponent<MgObject>();
    const glm::vec2 centre = Centre(button->Object().GetComponent<RectTransform>()->ScreenRect());
    Frames(1);

    struct Step {
        const char* what;
        std::function<void()> act;
        // A running total, not a count per step: a step that must refuse its tap repeats the
        // number before it, as in 0, 1, 1, 2, 2.
        int clicksAfterTap;
    };
    const Step steps[] = {
        {"hidden from the start", [] {}, 0},
        {"shown", [&] { element->Show(); }, 1},
        {"hidden", [&] { element->Hide(false); }, 1},
        {"shown again", [&] { element->Show(); }, 2},
        {"hidden at once", [&] { element->Hide(true); }, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The tap follows the call with no wait between, so the button must accept or refuse it
        // from the moment of Show or Hide.
        Tap(centre);
        EXPECT_EQ(clicks, s.clicksAfterTap);
    }
}

TEST_F(ElementTest, APictureWithoutAButtonKeepsTakingTouches) {
    SceneObject* o = Element("Picture");
    auto* image = o->AddComponent<UiImage>();
    o->AddComponent<MgObject>()->Hide(false);
    // Hiding takes touches away from a button only; an image with no Button beside it stays a
    // raycast target even while its element is hidden.
    EXPECT_TRUE(image->m_RaycastTarget);
}

TEST_F(ElementTest, MoveGlidesToANewEnd) {
    MgObject* element = Make(KINDS[1]);
    auto* move = element->Object().GetComponent<MgAnimationMove>();
    // The setters take three components but the anchored position has two, so the 7 must be
    // dropped.
    move->SetEnd({50, 60, 7});
    // Move glides from the hidden start without a Show before it, and has landed on the new end
    // after 0.6 s.
    element->Move();
    Seconds(0.6);
    EXPECT_EQ(element->Object().GetComponent<RectTransform>()->m_AnchoredPosition, glm::vec2(50, 60));
    // The start is what a hide returns to, so the immediate hide has to land on the new one, not
    // on START.
    move->SetStart({-5, -6, 7});
    element->Hide(true);
    EXPECT_EQ(element->Object().GetComponent<RectTransform>()->m_AnchoredPosition, glm::vec2(-5, -6));
}

TEST_F(ElementTest, APulsingElementBeatsOnceASecondUntilHidden) {
    SceneObject* o = Element("Play");
    auto* pulse = o->AddComponent<MgAnimationPScaleLoop>();
    auto* element = o->AddComponent<MgObject>();
    element->Show();
    // No scale behaviour is on this object, so it rests at 1 and the pulse alone can move it.
    EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(Pulses(*o, 0.9), 0) << "the first beat comes after a second";
    // This window runs from 0.9 s to 3.9 s after Show and so holds the beats that begin at 1, 2
    // and 3 s.
    EXPECT_EQ(Pulses(*o, 3.0), 3);
    element->Hide(false);
    EXPECT_FALSE(pulse->isAnimate);
    Seconds(1); // the beat under way ends on its own
    // Counted only after the wait above, since Pulses would take the tail of a beat still under
    // way for a new one.
    EXPECT_EQ(Pulses(*o, 3.0), 0);
}

TEST_F(ElementTest, AHideThatShrinksTheElementEndsItsPulses) {
    struct Case {
        const char* name;
        std::function<void(MgAnimationPScaleLoop&)> start;
    };
    const Case cases[] = {
        {"the once-a-second beat", [](MgAnimationPScaleLoop&) {}},
        {"the endless loop", [](MgAnimationPScaleLoop& p) { p.LoopAnim(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Element("Play");
        o->AddComponent<MgAnimationScale>();
        auto* pulse = o->AddComponent<MgAnimationPScaleLoop>();
        auto* element = o->AddComponent<MgObject>();
        element->Show();
        c.start(*pulse);
        // The first beat began at 1.0 s, so the hide comes 0.2 s into it.
        Seconds(1.2); // a beat is under way
        element->Hide(false);
        // Runs on to 3.7 s after Show, past the beats that would fall due at 2 and 3 s. One that
        // survived the hide would lift the scale from 0 again.
        Seconds(2.5);
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 0) << "nothing pops back after the hide";
        e.Destroy(o);
    }
}

TEST_F(ElementTest, LoopAnimPunchesWithoutEnd) {
    SceneObject* o = Element("Gift");
    auto* pulse = o->AddComponent<MgAnimationPScaleLoop>();
    pulse->LoopAnim();
    Seconds(4);
    float furthest = 0;
    // A punch passes through 1 on its way, so one sample could miss it. The largest distance over
    // 60 frames is taken, on either side of 1.
    for (int i = 0; i < 60; ++i) {
        e.RunFrame();
        furthest = std::max(furthest, std::abs(o->GetTransform().LocalScale().x - 1));
    }
    EXPECT_GT(furthest, 0.05f) << "still punching in its fifth second";
}

// Four bools and one idle state without curves: nothing is animated, and only the parameters
// matter. "in" and "out" serve the case with its own names.
const std::string BOOLS = R"({
  "parameters": [{"name": "show", "type": "bool"}, {"name": "hide", "type": "bool"},
                 {"name": "in", "type": "bool"}, {"name": "out", "type": "bool"}],
  "layers": [{"states": [{"name": "Idle", "clip": {"length": 1, "curves": []}}]}]
})";

TEST_F(ElementTest, ThePeltoBehaviourSetsItsBoolsAfterItsDelayAndHidesAtOnce) {
    struct Case {
        const char* name;
        bool active;
        std::string showName, hideName;
        // Gets `wait` so that a case can let time pass between its calls; that time counts towards
        // the looks below.
        std::function<void(MgAnimationPelto&, const std::function<void(double)>& wait)> act;
        struct Look {
            // Looks must be in rising order, because the loop that reads them only runs time
            // forward.
            double at; // seconds after the start
            bool show, hide;
        };
        std::vector<Look> looks;
    };
    const Case cases[] = {
        {"show waits for the delay",
         true,
         "show",
         "hide",
         [](MgAnimationPelto& p, const std::function<void(double)>&) { p.Show(); },
         {{0.4, false, false}, {0.55, true, false}}},
        {"hide is at once",
         true,
         "show",
         "hide",
         [](MgAnimationPelto& p, const std::function<void(double)>& wait) {
             p.Show();
             wait(0.6);
             p.Hide(false);
         },
         {{0.6, false, true}}},
        {"a hide cancels a show still waiting",
         true,
         "show",
         "hide",
         [](MgAnimationPelto& p, const std::function<void(double)>& wait) {
             // The show would fall due at 0.5 s. The hide at 0.2 s must cancel it, and the look at
             // 1.0 s would catch it firing late.
             p.Show();
             wait(0.2);
             p.Hide(false);
         },
         {{0.2, false, true}, {1.0, false, true}}},
        {"own parameter names",
         true,
         "in",
         "out",
         [](MgAnimationPelto& p, const std::function<void(double)>&) { p.Show(); },
         {{0.55, true, false}}},
        {"a switched-off element shows at once",
         false,
         "show",
         "hide",
         [](MgAnimationPelto& p, const std::function<void(double)>&) { p.Show(); },
         {{0, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Element("Bubble");
        auto* sm = o->AddComponent<StateMachine>();
        sm->SetController(AnimController::FromText(BOOLS, "Anim/Bubble.controller.json"));
        auto* pelto = o->AddComponent<MgAnimationPelto>([&](MgAnimationPelto& p) {
            // Half a second for each case; the first one looks on both sides of it, at 0.4 s and
            // 0.55 s.
            p.customDelay = 0.5f;
            p.showAnim_paramName = c.showName;
            p.hideAnim_paramName = c.hideName;
        });
        o->SetActive(c.active);
        const double start = Now();
        c.act(*pelto, [this](double s) { Seconds(s); });
        for (const auto& look : c.looks) {
            // The slack of a millionth keeps rounding from costing an extra frame. A look at 0 s,
            // or at a time `act` has already waited for, runs no frame at all.
            while (Now() - start < look.at - 1e-6)
                e.RunFrame();
            // Read by the names of the case, so a behaviour that ignored its own parameter names
            // would leave "in" false and fail.
            EXPECT_EQ(sm->GetBool(c.showName), look.show) << "at " << look.at << " s";
            EXPECT_EQ(sm->GetBool(c.hideName), look.hide) << "at " << look.at << " s";
        }
        e.Destroy(o);
        Frames(1);
    }
}

} // namespace
} // namespace wag::test
