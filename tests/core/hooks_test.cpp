/*
 * Pins which lifecycle hooks a component gets, in what order and in which frame. A typical test
 * builds a fresh headless, deterministic engine, attaches recorders, runs frames and switches
 * things on and off between them, then compares the journal with literal tag:hook@frame lines. The
 * frame number comes from the engine's clock, so work done between frames 2 and 3 is stamped 2.
 * The larger tests are tables: a row carries a small script and the exact lines it must leave.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
// Returns a copy of the whole journal, not just the lines these frames added. A caller that wants
// only the new ones must clear the journal first.
std::vector<std::string> RunFrames(Engine& e, Journal& j, int frames) {
    for (int i = 0; i < frames; ++i)
        e.RunFrame();
    return j.lines;
}
} // namespace

TEST(Hooks, OrderOverALifeIsPinned) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* o = e.CreateObject("A");
    o->AddComponent<Recorder>(j, "a"); // created between frames: first run in frame 1
    e.RunFrame();                      // frame 1: 1/60 s -> no physics step yet
    e.RunFrame();                      // frame 2: 2/60 s -> one step (0.02)
    // The hooks fire inside these three calls, not in the next frame: the clock still reads 2, so
    // all four lines end in @2. The frame after them adds nothing.
    o->SetActive(false);
    o->SetActive(true);
    e.Destroy(o);
    e.RunFrame();
    const std::vector<std::string> expected = {
        "a:create@0", "a:enable@0",  "a:first@1",  "a:frame@1",   "a:step@2",
        "a:frame@2",  "a:disable@2", "a:enable@2", "a:disable@2", "a:destroy@2",
    };
    EXPECT_EQ(j.lines, expected);
}

TEST(Hooks, ObjectCreatedDuringAFrameFirstRunsNextFrame) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* spawner = e.CreateObject("spawner")->AddComponent<Recorder>(j, "s");
    spawner->onFrame = [&](Recorder& r) {
        // Without this check frame 2 would make a second child with the same tag.
        if (r.GetEngine().GetClock().frame == 1)
            r.GetEngine().CreateObject("child")->AddComponent<Recorder>(j, "c");
    };
    RunFrames(e, j, 2);
    EXPECT_TRUE(j.Has("c:create@1"));
    EXPECT_TRUE(j.Has("c:enable@1"));
    EXPECT_FALSE(j.Has("c:frame@1"));
    EXPECT_TRUE(j.Has("c:first@2"));
    EXPECT_TRUE(j.Has("c:frame@2"));
}

TEST(Hooks, InactiveObjectGetsNoHooksUntilActivated) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* parent = e.CreateObject("P");
    // The parent goes off before the child exists, so the component joins an object that is
    // inactive only through its ancestor. Even create is held back then.
    parent->SetActive(false);
    SceneObject* child = e.CreateObject("C", parent);
    child->AddComponent<Recorder>(j, "c");
    RunFrames(e, j, 3);
    EXPECT_TRUE(j.lines.empty());
    parent->SetActive(true);
    RunFrames(e, j, 1);
    // Three frames have passed when the parent is switched on, so create and enable carry 3. Frame
    // 4 holds one step: its 0.0667 s make three steps of 0.02 s in all, against two after 0.05 s.
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"c:create@3", "c:enable@3", "c:first@4", "c:step@4", "c:frame@4"}));
}

TEST(Hooks, DisabledComponentDefersFirstRunUntilEnabled) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* r = e.CreateObject("A")->AddComponent<Recorder>(j, "a");
    // AddComponent on an active object has already run create and enable, so this adds a disable
    // at frame 0 while the first run stays pending.
    r->SetEnabled(false);
    RunFrames(e, j, 2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create@0", "a:enable@0", "a:disable@0"}));
    r->SetEnabled(true);
    RunFrames(e, j, 1);
    EXPECT_TRUE(j.Has("a:first@3"));
}

TEST(Hooks, HeldHooksFireOnceWholeTreeIsBuilt) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* root;
    {
        // While the hold lives, adding components to active objects fires no hook, which leaves
        // time to set onCreate and attach the kid. Without it root's create would run inside
        // AddComponent, before either.
        Engine::HookHold hold(e);
        root = e.CreateObject("root");
        auto* r = root->AddComponent<Recorder>(j, "root");
        r->onCreate = [&](Recorder&) { j.Add(root->FindChild("kid") ? "kid visible" : "kid missing"); };
        e.CreateObject("kid", root)->AddComponent<Recorder>(j, "kid");
        EXPECT_TRUE(j.lines.empty());
    }
    // Wakes the finished tree from the top: root gets both create and enable before the kid gets
    // its create.
    e.ActivateTree(*root);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"root:create@0", "kid visible", "root:enable@0",
                                                 "kid:create@0", "kid:enable@0"}));
}

namespace {
std::vector<std::string> Only(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : j.lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}
} // namespace

// A component switched off and on (or its object, or an ancestor) in one frame is back once:
// every later frame and step reaches it exactly once.
TEST(Hooks, OrderAfterSwitchingOffAndOnIsPinned) {
    struct Case {
        const char* what;
        std::function<void(Engine&, SceneObject& parent, SceneObject& o, Recorder& r)> act;
        std::vector<std::string> expected; // from frame 2 on, after the act
    };
    // Frame 3 brings the time to 0.05 s and frame 4 to 0.0667 s, two and three steps of 0.02 s in
    // all, so one new step falls in each frame. A component registered twice would show doubled
    // lines here.
    const std::vector<std::string> twoMoreFrames = {"a:step@3", "a:frame@3", "a:step@4", "a:frame@4"};
    auto then = [&](std::vector<std::string> first) {
        first.insert(first.end(), twoMoreFrames.begin(), twoMoreFrames.end());
        return first;
    };
    const std::vector<Case> cases = {
        {"component off and on",
         [](Engine&, SceneObject&, SceneObject&, Recorder& r) {
             r.SetEnabled(false);
             r.SetEnabled(true);
         },
         then({"a:disable@2", "a:enable@2"})},
        {"object off and on",
         [](Engine&, SceneObject&, SceneObject& o, Recorder&) {
             o.SetActive(false);
             o.SetActive(true);
         },
         then({"a:disable@2", "a:enable@2"})},
        {"parent off and on",
         [](Engine&, SceneObject& p, SceneObject&, Recorder&) {
             p.SetActive(false);
             p.SetActive(true);
         },
         then({"a:disable@2", "a:enable@2"})},
        {"off and on twice",
         [](Engine&, SceneObject&, SceneObject& o, Recorder& r) {
             r.SetEnabled(false);
             r.SetEnabled(true);
             o.SetActive(false);
             o.SetActive(true);
         },
         then({"a:disable@2", "a:enable@2", "a:disable@2", "a:enable@2"})},
        {"switched while its object is off",
         [](Engine&, SceneObject&, SceneObject& o, Recorder& r) {
             // The object going off has already disabled the component, so flipping its own flag
             // meanwhile writes nothing. Only the object coming back enables it: one pair in all,
             // not two.
             o.SetActive(false);
             r.SetEnabled(false);
             r.SetEnabled(true);
             o.SetActive(true);
         },
         then({"a:disable@2", "a:enable@2"})},
        {"off and on from its own frame hook",
         [](Engine&, SceneObject&, SceneObject&, Recorder& r) {
             // SetEnabled logs through the same recorder and so re-enters this handler with
             // disable and enable; the check on the hook name ends that recursion. The expected
             // list has a single a:frame@3, so coming back in the middle of a frame earns no
             // second call in it.
             r.onHook = [](Recorder& self, std::string_view hook) {
                 if (hook == "frame" && self.GetEngine().GetClock().frame == 3) {
                     self.SetEnabled(false);
                     self.SetEnabled(true);
                 }
             };
         },
         {"a:step@3", "a:frame@3", "a:disable@3", "a:enable@3", "a:step@4", "a:frame@4"}},
        {"off and on, then destroyed",
         [](Engine& e, SceneObject&, SceneObject& o, Recorder&) {
             o.SetActive(false);
             o.SetActive(true);
             // Destroying an enabled component runs disable before destroy, hence the second
             // a:disable@2.
             e.Destroy(&o);
         },
         {"a:disable@2", "a:enable@2", "a:disable@2", "a:destroy@2"}},
        {"off",
         [](Engine&, SceneObject&, SceneObject&, Recorder& r) { r.SetEnabled(false); },
         {"a:disable@2"}},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        SceneObject* parent = e.CreateObject("P");
        SceneObject* o = e.CreateObject("A", parent);
        auto* r = o->AddComponent<Recorder>(j, "a");
        RunFrames(e, j, 2);
        j.lines.clear();
        c.act(e, *parent, *o, *r);
        EXPECT_EQ(RunFrames(e, j, 2), c.expected) << c.what;
    }
}

// When a component wakes, and what it may run before its first run.
TEST(Hooks, WakingRulesArePinned) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Journal&)> script;
        std::vector<std::string> expected; // the journal lines of "c"
    };
    // A spawner whose first physics step runs `wake`; frame 1 of these scripts has two steps.
    auto inFirstStep = [](Engine& e, Journal& j, std::function<void()> wake) {
        auto* s = e.CreateObject("S")->AddComponent<Recorder>(j, "s");
        // The handler keeps its own copy of wake because the spawner outlives this call.
        s->onHook = [wake](Recorder& r, std::string_view hook) {
            if (hook == "step" && r.GetEngine().GetClock().step == 1) wake();
        };
        // 0.04 s makes exactly two steps in frame 1. The wake happens in the first, so the second
        // would expose a component that joined too early. Nothing is left over, and the next
        // frame's 1/60 s is short of 0.02 s, which is why these rows have no c:step@2.
        e.RunFrame(2 * Clock::FIXED_STEP);
        e.RunFrame();
    };
    const std::vector<Case> cases = {
        {"first run once, however often it is switched on again",
         [](Engine& e, Journal& j) {
             SceneObject* o = e.CreateObject("C");
             auto* c = o->AddComponent<Recorder>(j, "c");
             RunFrames(e, j, 2);
             // Frames 3 and 5 pass with the component or its object off and leave no line. Each
             // return is followed by step and frame hooks, but by no second first run.
             c->SetEnabled(false);
             RunFrames(e, j, 1);
             c->SetEnabled(true);
             RunFrames(e, j, 1);
             o->SetActive(false);
             RunFrames(e, j, 1);
             o->SetActive(true);
             RunFrames(e, j, 1);
         },
         {"c:create@0", "c:enable@0", "c:first@1", "c:frame@1", "c:step@2", "c:frame@2", "c:disable@2",
          "c:enable@3", "c:step@4", "c:frame@4", "c:disable@4", "c:enable@5", "c:step@6", "c:frame@6"}},
        {"switched off and on before its first frame",
         [](Engine& e, Journal& j) {
             auto* c = e.CreateObject("C")->AddComponent<Recorder>(j, "c");
             c->SetEnabled(false);
             c->SetEnabled(true);
             RunFrames(e, j, 1);
         },
         {"c:create@0", "c:enable@0", "c:disable@0", "c:enable@0", "c:first@1", "c:frame@1"}},
        {"a disabled component is created, not enabled, when its object wakes",
         [](Engine& e, Journal& j) {
             SceneObject* p = e.CreateObject("P");
             p->SetActive(false);
             auto* c = e.CreateObject("C", p)->AddComponent<Recorder>(j, "c");
             // The object is off through its parent, so no hook has run yet and clearing the flag
             // is silent.
             c->SetEnabled(false);
             p->SetActive(true);
             RunFrames(e, j, 1);
             c->SetEnabled(true);
             RunFrames(e, j, 1);
         },
         {"c:create@0", "c:enable@1", "c:first@2", "c:step@2", "c:frame@2"}},
        {"made inside a step: no step and no first run until the next frame",
         [&](Engine& e, Journal& j) {
             inFirstStep(e, j, [&e, &j] { e.CreateObject("C")->AddComponent<Recorder>(j, "c"); });
         },
         {"c:create@1", "c:enable@1", "c:first@2", "c:frame@2"}},
        {"activated inside a step",
         [&](Engine& e, Journal& j) {
             SceneObject* o = e.CreateObject("C");
             // Off before the component is added, so create waits for the step as well. In the row
             // below the object stays active and create has already run at frame 0.
             o->SetActive(false);
             o->AddComponent<Recorder>(j, "c");
             inFirstStep(e, j, [o] { o->SetActive(true); });
         },
         {"c:create@1", "c:enable@1", "c:first@2", "c:frame@2"}},
        {"enabled inside a step",
         [&](Engine& e, Journal& j) {
             auto* c = e.CreateObject("C")->AddComponent<Recorder>(j, "c");
             c->SetEnabled(false);
             inFirstStep(e, j, [c] { c->SetEnabled(true); });
         },
         {"c:create@0", "c:enable@0", "c:disable@0", "c:enable@1", "c:first@2", "c:frame@2"}},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        c.script(e, j);
        EXPECT_EQ(Only(j, "c:"), c.expected) << c.what;
    }
}

// A hook that switches off or destroys its own object while it wakes stops the rest of the object
// (later components, children) from waking with it.
TEST(Hooks, WakingStopsWhenAHookTakesTheObjectAway) {
    struct Case {
        const char* what;
        const char* hook; // the first of a's hooks to act
        bool destroy;     // destroy the object instead of switching it off
        std::vector<std::string> expected;
    };
    // What the second wake adds. There is no a:create in it, since create has run by then even
    // when the object went off inside it.
    const std::vector<std::string> restWakes = {"a:enable@0", "b:create@0", "b:enable@0", "k:create@0",
                                                "k:enable@0"};
    auto then = [&](std::vector<std::string> first) {
        first.insert(first.end(), restWakes.begin(), restWakes.end());
        return first;
    };
    // In the destroy rows b and k have no lines at all, not even destroy: they had not reached
    // create when the object went.
    const std::vector<Case> cases = {
        {"switched off in create", "create", false, then({"a:create@0"})},
        {"switched off in enable", "enable", false, then({"a:create@0", "a:enable@0", "a:disable@0"})},
        {"destroyed in create", "create", true, {"a:create@0", "a:destroy@0"}},
        {"destroyed in enable", "enable", true, {"a:create@0", "a:enable@0", "a:disable@0", "a:destroy@0"}},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        SceneObject* o = e.CreateObject("O");
        // Switched off first so that a, b and K are all attached before the wake begins. On an
        // active object each would wake inside its own AddComponent.
        o->SetActive(false);
        auto* a = o->AddComponent<Recorder>(j, "a");
        o->AddComponent<Recorder>(j, "b");
        e.CreateObject("K", o)->AddComponent<Recorder>(j, "k");
        // Acts once. The flag is set before the object is touched, because switching off or
        // destroying calls back into this handler, and the second SetActive runs a's enable again;
        // acting there too would keep the rest from waking. The flag lives in the closure, so the
        // lambda has to be mutable.
        a->onHook = [&c, done = false](Recorder& r, std::string_view hook) mutable {
            if (done || hook != c.hook) return;
            done = true;
            if (c.destroy)
                r.GetEngine().Destroy(&r.Object());
            else
                r.Object().SetActive(false);
        };
        o->SetActive(true);
        o->SetActive(true); // wakes the rest once a switched it off; a no-op once destroyed
        EXPECT_EQ(j.lines, c.expected) << c.what;
    }
}

namespace {
// Shared by OnCreate and the test's setup callback, so one list shows their order. It outlasts a
// test run, hence the clear before use.
std::vector<std::string> g_tunedSeen;
struct Tuned : Component {
    float m_Speed = 1;

protected:
    void OnCreate() override {
        g_tunedSeen.push_back("create speed " + std::to_string(int(m_Speed)) + " on " + Object().Name());
    }
};
} // namespace

TEST(Hooks, AddComponentSetupRunsBeforeAnyHook) {
    Engine e({.deterministic = true, .headless = true});
    std::vector<std::string>& seen = g_tunedSeen;
    seen.clear();
    SceneObject* o = e.CreateObject("Cart");
    // The callback runs with the component already attached and before OnCreate, so create sees 3
    // and not the default 1.
    Tuned* t = o->AddComponent<Tuned>([&](Tuned& c) {
        c.m_Speed = 3;
        seen.push_back("setup on " + c.Object().Name()); // already on its object
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"setup on Cart", "create speed 3 on Cart"}));
    EXPECT_EQ(o->GetComponent<Tuned>(), t);
}
