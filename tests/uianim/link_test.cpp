// Links: an element chains another after `delay` seconds (an MgAnimation with MgAnimationLink, a
// whole MgObject with MgAnimationLinkObject). Hides wait only with delayHide; immediate hides and
// switched-off elements forward at once; a new Show or Hide replaces the pending one.
#include "UiAnimFixture.h"

#include "game/ui/anim/MgAnimationLink.h"
#include "game/ui/anim/MgObject.h"

namespace wag::test {
namespace {

enum class Call { SHOW, HIDE, HIDE_NOW };

struct Step {
    // Seconds after the first step, in rising order, since Run only moves time forward.
    double at;
    Call call;
};

struct LinkCase {
    const char* name;
    // Whether A, the element that gets the calls, is switched on; B stays on in each case.
    bool active;
    bool delayHide;
    std::vector<Step> steps;
    std::vector<Note> heard; // from the linked element, with seconds after the first step
};

// Both kinds of link run these rows with a delay of 0.5 s. A replaced call leaves no note, and the
// new wait counts from the later call: a hide at 0.2 s arrives at 0.7 s, a second show at 0.3 s
// arrives at 0.8 s.
const LinkCase LINKS[] = {
    {"a show waits for the delay", true, true, {{0, Call::SHOW}}, {{"B show", 0.5}}},
    {"a switched-off element shows at once", false, true, {{0, Call::SHOW}}, {{"B show", 0}}},
    {"a hide waits for the delay", true, true, {{0, Call::HIDE}}, {{"B hide", 0.5}}},
    {"without delayHide a hide goes at once", true, false, {{0, Call::HIDE}}, {{"B hide", 0}}},
    {"an immediate hide goes at once", true, true, {{0, Call::HIDE_NOW}}, {{"B hide now", 0}}},
    {"a switched-off element hides at once", false, true, {{0, Call::HIDE}}, {{"B hide", 0}}},
    {"a hide replaces a pending show", true, true, {{0, Call::SHOW}, {0.2, Call::HIDE}}, {{"B hide", 0.7}}},
    {"a show replaces a pending hide", true, true, {{0, Call::HIDE}, {0.2, Call::SHOW}}, {{"B show", 0.7}}},
    {"a second show starts the wait over",
     true,
     true,
     {{0, Call::SHOW}, {0.3, Call::SHOW}},
     {{"B show", 0.8}}},
    {"an immediate hide drops a pending show",
     true,
     true,
     {{0, Call::SHOW}, {0.2, Call::HIDE_NOW}},
     {{"B hide now", 0.2}}},
};

class LinkTest : public UiAnimTest {
protected:
    // A drives B through a link of the given kind; A's own MgObject takes the calls.
    void Run(const LinkCase& c, bool wholeObject) {
        // B comes first because the link on A needs something to point at. A behaviour link calls
        // the probe directly and an object link goes through B's MgObject, yet the probe hears the
        // same calls, so one table fits both.
        SceneObject* b = Element("B");
        ProbeAnim* probe = Probe(*b);
        MgObject* bObject = b->AddComponent<MgObject>();
        SceneObject* a = Element("A");
        if (wholeObject)
            a->AddComponent<MgAnimationLinkObject>([&](MgAnimationLinkObject& l) {
                l.m_Link = Ref<MgObject>(bObject);
                l.delay = 0.5f;
                l.delayHide = c.delayHide;
            });
        else
            a->AddComponent<MgAnimationLink>([&](MgAnimationLink& l) {
                l.m_Link = Ref<MgAnimation>(probe);
                l.delay = 0.5f;
                l.delayHide = c.delayHide;
            });
        auto* element = a->AddComponent<MgObject>();
        a->SetActive(c.active);
        // Adding the two MgObjects has already sent immediate hides to the probe; they must not
        // count as answers to the steps.
        notes.clear();

        const double start = Now();
        for (const Step& s : c.steps) {
            while (Now() - start < s.at - 1e-6)
                e.RunFrame();
            if (s.call == Call::SHOW)
                element->Show();
            else
                element->Hide(s.call == Call::HIDE_NOW);
        }
        // The latest note is due at 0.8 s. Running on to 1.5 s gives a replaced or doubled call
        // the time to show up.
        while (Now() - start < 1.5)
            e.RunFrame();

        // Must stop the run on a mismatch, because the loop below indexes `notes` by the expected
        // count.
        ASSERT_EQ(Whats().size(), c.heard.size()) << testing::PrintToString(Whats());
        for (size_t i = 0; i < c.heard.size(); ++i) {
            EXPECT_EQ(notes[i].what, c.heard[i].what);
            // Delayed calls land on whole frames and so may come up to one frame late.
            EXPECT_NEAR(notes[i].time - start, c.heard[i].time, 1.5 * FRAME) << notes[i].what;
        }
        e.Destroy(a);
        e.Destroy(b);
        Frames(1);
    }
};

TEST_F(LinkTest, ALinkToABehaviourKeepsOnePendingCall) {
    for (const LinkCase& c : LINKS) {
        SCOPED_TRACE(c.name);
        Run(c, false);
    }
}

TEST_F(LinkTest, ALinkToAnElementKeepsOnePendingCall) {
    for (const LinkCase& c : LINKS) {
        SCOPED_TRACE(c.name);
        Run(c, true);
    }
}

TEST_F(LinkTest, ALinkToSomethingGoneDoesNothing) {
    SceneObject* b = Element("B");
    ProbeAnim* probe = Probe(*b);
    SceneObject* a = Element("A");
    a->AddComponent<MgAnimationLink>([&](MgAnimationLink& l) {
        l.m_Link = Ref<MgAnimation>(probe);
        l.delay = 0.5f;
    });
    auto* element = a->AddComponent<MgObject>();
    // Starts the 0.5 s wait, and B is destroyed while the call is pending. Both the delayed show
    // and the later immediate hide then find the link's target gone.
    element->Show();
    e.Destroy(b);
    Seconds(1);
    element->Hide(true);
    // B has no MgObject here, so this note can only have come through the link, when A's MgObject
    // was created and hid at once.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"B hide now"})) << "only the hide at A's creation";
}

} // namespace
} // namespace wag::test
