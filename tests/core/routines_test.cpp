/*
 * Drives coroutine routines and by-name invokes through a deterministic Engine, whose default
 * frame lasts 1/60 s, and checks in which frame or physics step they resume. Small coroutines
 * write lines to a Journal, tagged with the frame count or, through Where(), with the frame or
 * step they ran in. The tests start them on a component, run a set number of frames and compare
 * the lines. Frame 0 means before the first RunFrame, so a line tagged 0 was written inside
 * StartRoutine itself.
 */
#include "Recorder.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
// The name is taken by value because the coroutine frame outlives the caller's temporary string;
// the journal is held by reference and so has to outlive the routine.
Routine Ticker(Journal& j, std::string name, int times) {
    for (int i = 0; i < times; ++i) {
        j.Add(name + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
    }
    // Written on the resume after the last wait, one frame later than the last tick: two times
    // give ticks at 0 and 1 and the end at 2.
    j.Add(name + " end@" + std::to_string(Time::FrameCount()));
}

Routine Sleeper(Journal& j, double seconds) {
    co_await WaitSeconds{seconds};
    j.Add("woke@" + std::to_string(Time::FrameCount()));
}

Routine Parent(Journal& j) {
    j.Add("parent start");
    // Awaiting a routine runs it as a child; the parent goes on in the very frame the child ends,
    // with no extra frame between them.
    co_await Ticker(j, "child", 2);
    j.Add("parent after child@" + std::to_string(Time::FrameCount()));
}

Routine StepWaiter(Journal& j) {
    co_await NextStep{};
    j.Add("stepped@" + std::to_string(Time::FrameCount()));
}

struct Host : Component {};
} // namespace

TEST(Routines, RunToFirstWaitAtOnceThenOncePerFrame) {
    // Declared before the engine so that it is destroyed after it, since started routines hold a
    // reference to it.
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* h = e.CreateObject("H")->AddComponent<Host>();
    h->StartRoutine(Ticker(j, "t", 2));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"t0@0"}));
    e.RunFrame();
    e.RunFrame();
    e.RunFrame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"t0@0", "t1@1", "t end@2"}));
    EXPECT_EQ(e.RunningRoutineCount(), 0u);
}

TEST(Routines, WaitSecondsCountsGameTimeWithSlack) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* h = e.CreateObject("H")->AddComponent<Host>();
    h->StartRoutine(Sleeper(j, 0.1)); // six frames of 1/60 s sum to just under 0.1
    for (int i = 0; i < 6; ++i)
        e.RunFrame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"woke@6"}));

    j.lines.clear();
    Time::SetScale(0); // paused game time: game waits stand still
    // Starts at frame 6. Ten paused frames bring the count to 16 without using up any of the 0.05
    // s, then three frames of 1/60 s finish it, hence the wake at 19.
    h->StartRoutine(Sleeper(j, 0.05));
    for (int i = 0; i < 10; ++i)
        e.RunFrame();
    EXPECT_TRUE(j.lines.empty());
    Time::SetScale(1);
    for (int i = 0; i < 3; ++i)
        e.RunFrame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"woke@19"}));
}

TEST(Routines, NestedRoutineRunsToItsEndFirst) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    e.CreateObject("H")->AddComponent<Host>()->StartRoutine(Parent(j));
    for (int i = 0; i < 3; ++i)
        e.RunFrame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"parent start", "child0@0", "child1@1", "child end@2",
                                                 "parent after child@2"}));
}

TEST(Routines, NextStepResumesAfterAPhysicsStep) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    e.CreateObject("H")->AddComponent<Host>()->StartRoutine(StepWaiter(j));
    e.RunFrame(); // 1/60 s: no step yet
    EXPECT_TRUE(j.lines.empty());
    // Two frames add up to about 0.033 s, past the 0.02 s physics step, so the first step falls in
    // frame 2.
    e.RunFrame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"stepped@2"}));
}

TEST(Routines, StopWithTheirOwner) {
    struct Case {
        const char* what;
        std::function<void(Engine&, SceneObject&, Host&)> act;
    };
    const std::vector<Case> cases = {
        {"deactivate object", [](Engine&, SceneObject& o, Host&) { o.SetActive(false); }},
        {"deactivate parent", [](Engine&, SceneObject& o, Host&) { o.Parent()->SetActive(false); }},
        {"destroy object", [](Engine& e, SceneObject& o, Host&) { e.Destroy(&o); }},
        {"destroy component", [](Engine& e, SceneObject&, Host& h) { e.Destroy(&h); }},
        {"stop all", [](Engine&, SceneObject&, Host& h) { h.StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        SceneObject* parent = e.CreateObject("P");
        SceneObject* o = e.CreateObject("H", parent);
        auto* h = o->AddComponent<Host>();
        h->StartRoutine(Ticker(j, "t", 5));
        e.RunFrame();
        c.act(e, *o, *h);
        // Reactivating must not bring the routine back.
        o->SetActive(true);
        parent->SetActive(true);
        for (int i = 0; i < 5; ++i)
            e.RunFrame();
        EXPECT_EQ(j.lines, (std::vector<std::string>{"t0@0", "t1@1"})) << c.what;
        EXPECT_EQ(e.RunningRoutineCount(), 0u) << c.what;
    }
}

TEST(Routines, CancelledInTheFrameItWasDueDoesNotResume) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* a = e.CreateObject("A");
    auto* stopper = a->AddComponent<Recorder>(j, "a");
    auto* h = e.CreateObject("H")->AddComponent<Host>();
    RoutineId id = h->StartRoutine(Sleeper(j, 1.0 / 60.0));
    // Frame hooks run before routines: stopping it there must win.
    stopper->onFrame = [&](Recorder&) { h->StopRoutine(id); };
    e.RunFrame();
    e.RunFrame();
    EXPECT_FALSE(j.Has("woke@1"));
    EXPECT_EQ(e.RunningRoutineCount(), 0u);
}

namespace {
struct Bell : Component {
    int rings = 0;
    void Ring() { ++rings; }
};
} // namespace

TEST(Routines, InvokeByNameOnGameTime) {
    TypeRegistry::Register<Bell>("Bell").Operation("Ring", &Bell::Ring);
    Engine e({.deterministic = true, .headless = true});
    auto* b = e.CreateObject("B")->AddComponent<Bell>();
    b->Invoke("Ring", 0.05);
    // The first delay and the period are separate: rings fall due at 0.5 s, 0.75 s, 1.0 s and so
    // on.
    b->InvokeRepeating("Ring", 0.5, 0.25);
    {
        LogCapture log;
        b->Invoke("Missing", 0);
        EXPECT_TRUE(log.HasError("Missing"));
    }
    for (int i = 0; i < 2; ++i)
        e.RunFrame();
    EXPECT_EQ(b->rings, 0);
    e.RunFrame(); // 0.05 s
    EXPECT_EQ(b->rings, 1);
    for (int i = 0; i < 45; ++i)
        e.RunFrame(); // to 0.8 s: repeats at 0.5 and 0.75
    EXPECT_EQ(b->rings, 3);
    b->CancelInvoke("Ring");
    // Sixty more frames run from 0.8 s to 1.8 s, where four more repeats would have rung without
    // the cancel.
    for (int i = 0; i < 60; ++i)
        e.RunFrame();
    EXPECT_EQ(b->rings, 3);
    EXPECT_FALSE(b->IsInvoking("Ring"));
}

namespace {
// Where a routine or hook ran: "f<frame>" in the frame phase, "s<step>" inside a physics step.
std::string Where() {
    Engine& e = Engine::Current();
    return e.InPhysicsStep() ? "s" + std::to_string(e.GetClock().step)
                             : "f" + std::to_string(e.GetClock().frame);
}

// Runs test code from inside the frame's hooks.
struct Driver : Component {
    std::function<void(Driver&)> onStep;
    std::function<void(Driver&)> onFrame;
    void OnStep() override {
        // Tests may set one hook and leave the other empty, and calling an empty std::function
        // throws.
        if (onStep) onStep(*this);
    }
    void OnFrame() override {
        if (onFrame) onFrame(*this);
    }
};

// The flag is a reference because the test changes it while the routine is suspended; a copy would
// stay at its starting value.
Routine UntilFlag(Journal& j, const bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
    j.Add("go " + Where());
}

// One of the engine's waits, picked at run time.
struct AnyWait {
    WaitKind kind;
    double seconds;
    // Forces a suspension even for zero seconds, so the choice of wait is left to await_suspend.
    bool await_ready() const noexcept { return false; }
    // Passes the coroutine's handle on to a temporary of the chosen wait, as if the routine had
    // awaited that type directly, except that the temporary's own await_ready is skipped.
    void await_suspend(Routine::Handle h) const noexcept {
        switch (kind) {
        case WaitKind::Step:
            NextStep{}.await_suspend(h);
            break;
        case WaitKind::GameTime:
            WaitSeconds{seconds}.await_suspend(h);
            break;
        case WaitKind::RealTime:
            WaitRealSeconds{seconds}.await_suspend(h);
            break;
        default:
            NextFrame{}.await_suspend(h);
            break;
        }
    }
    void await_resume() const noexcept {}
};

Routine AwaitOne(Journal& j, WaitKind kind, double seconds) {
    co_await AnyWait{kind, seconds};
    j.Add("woke " + Where());
}
} // namespace

TEST(Routines, WaitUntilResumesInTheFrameTheConditionTurnsTrue) {
    struct Case {
        const char* what;
        int setAtFrame; // 0: before the routine starts; -1: never
        bool inStep;    // set from a step hook instead of a frame hook
        std::vector<std::string> expected;
    };
    // Frame 2 is the first with a physics step.
    const std::vector<Case> cases = {
        {"already true", 0, false, {"go f0"}},
        {"set by a frame hook", 3, false, {"go f3"}},
        {"set by a step hook", 2, true, {"go f2"}},
        {"never set", -1, false, {}},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        // True from the start for 0, where the wait must let the routine straight through: it logs
        // f0, before a frame has run.
        bool flag = c.setAtFrame == 0;
        auto* d = e.CreateObject("D")->AddComponent<Driver>();
        auto set = [&](Driver&) {
            // The -1 of the last case converts to the largest uint64_t, a frame number that eight
            // frames can't reach, and 0 matches no hook because the first frame is numbered 1.
            if (e.GetClock().frame == uint64_t(c.setAtFrame)) flag = true;
        };
        (c.inStep ? d->onStep : d->onFrame) = set;
        d->StartRoutine(UntilFlag(j, flag));
        for (int i = 0; i < 8; ++i)
            e.RunFrame();
        EXPECT_EQ(j.lines, c.expected) << c.what;
    }
}

TEST(Routines, EachWaitMeasuresItsOwnClock) {
    // The wait starts after 30 frames at the given scale, so game and real time have drifted apart.
    struct Case {
        WaitKind kind;
        double scale;
        int framesToWake; // -1: still waiting after 40 frames
    };
    // The wait is 0.1 s, six frames of real time. At game scale 0.5 it takes 12 frames, at 2 it
    // takes 3, and at 0 it does not end; the real waits take 6 at each listed scale.
    const std::vector<Case> cases = {
        {WaitKind::RealTime, 1, 6},    {WaitKind::RealTime, 0, 6}, {WaitKind::RealTime, 0.5, 6},
        {WaitKind::RealTime, 4, 6},    {WaitKind::GameTime, 1, 6}, {WaitKind::GameTime, 0, -1},
        {WaitKind::GameTime, 0.5, 12}, {WaitKind::GameTime, 2, 3},
    };
    for (const auto& c : cases) {
        const std::string what =
            std::string(c.kind == WaitKind::RealTime ? "real" : "game") + " x" + std::to_string(c.scale);
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        Time::SetScale(c.scale);
        // At scale 4 this takes real time to 0.5 s but game time to 2 s, so a wait that mixed the
        // two clocks would wake in the wrong frame.
        for (int i = 0; i < 30; ++i)
            e.RunFrame();
        e.CreateObject("H")->AddComponent<Host>()->StartRoutine(AwaitOne(j, c.kind, 0.1));
        for (int i = 0; i < 40; ++i)
            e.RunFrame();
        const auto expected = c.framesToWake < 0
                                  ? std::vector<std::string>{}
                                  : std::vector<std::string>{"woke f" + std::to_string(30 + c.framesToWake)};
        EXPECT_EQ(j.lines, expected) << what;
    }
}

// A wait for the next frame or step must not be served by the one in progress. Started from a
// frame hook in frame 2, a frame wait skips that frame's own routine pass, which comes after the
// hooks, and wakes in frame 3; started inside step 1, a step wait wakes in step 2.
TEST(Routines, NextFrameAndNextStepNeverResumeWhereTheyWereAwaited) {
    struct Case {
        const char* what;
        WaitKind kind;
        int startAtFrame; // 0: between frames, before the first
        bool fromStep;    // started by a step hook instead of a frame hook
        std::string expected;
    };
    // Deterministic frames of 1/60 s run steps 1, 2, 3 in frames 2, 3, 4.
    const std::vector<Case> cases = {
        {"frame, between frames", WaitKind::Frame, 0, false, "woke f1"},
        {"frame, from a frame hook", WaitKind::Frame, 2, false, "woke f3"},
        {"frame, from a step hook", WaitKind::Frame, 2, true, "woke f3"},
        {"step, between frames", WaitKind::Step, 0, false, "woke s1"},
        {"step, from a frame hook", WaitKind::Step, 2, false, "woke s2"},
        {"step, from a step hook", WaitKind::Step, 2, true, "woke s2"},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        auto* d = e.CreateObject("D")->AddComponent<Driver>();
        auto start = [&](Driver& self) {
            // Hooks run in each frame; the check starts the routine once, since frame 2 holds a
            // single step.
            if (self.GetEngine().GetClock().frame == uint64_t(c.startAtFrame))
                self.StartRoutine(AwaitOne(j, c.kind, 0));
        };
        if (c.startAtFrame == 0)
            d->StartRoutine(AwaitOne(j, c.kind, 0));
        else
            (c.fromStep ? d->onStep : d->onFrame) = start;
        for (int i = 0; i < 5; ++i)
            e.RunFrame();
        EXPECT_EQ(j.lines, std::vector<std::string>{c.expected}) << c.what;
    }
}

TEST(Routines, NextStepResumesOncePerStepWhenAFrameRunsSeveral) {
    struct Stepper {
        static Routine Run(Journal& j, int times) {
            for (int i = 0; i < times; ++i) {
                // From the second pass on this is awaited inside a step, and the following step of
                // the same frame can resume it.
                co_await NextStep{};
                j.Add(Where());
            }
        }
    };
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    e.CreateObject("H")->AddComponent<Host>()->StartRoutine(Stepper::Run(j, 4));
    e.RunFrame(0.06); // three steps in one frame
    e.RunFrame(0.02);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"s1", "s2", "s3", "s4"}));
}

namespace {
// With waits false the routine ends without suspending, so the parent must cope with a child that
// is done at once.
Routine Leaf(Journal& j, std::string name, bool waits) {
    j.Add(name + " " + Where());
    if (waits) co_await NextFrame{};
    j.Add(name + " end " + Where());
}

Routine Branch(Journal& j, std::string name, bool waits) {
    co_await Leaf(j, name + ".leaf", waits);
    j.Add(name + " back " + Where());
}

// After a finished child the parent waits on its own: the next resume must land in the parent,
// not in the child it already left (whose frame is gone by then). The next child is made before
// that wait and must not run until it is awaited.
Routine Chain(Journal& j, WaitKind after, bool childWaits) {
    co_await Branch(j, "a", childWaits);
    // Creating the routine does not run it: its first line appears once it is awaited below, in
    // the first case at f2 and not at f1.
    Routine next = Leaf(j, "b", childWaits);
    co_await AnyWait{after, 0.05};
    j.Add("waited " + Where());
    co_await next;
    co_await AnyWait{after, 0.05};
    j.Add("done " + Where());
}
} // namespace

TEST(Routines, ParentResumesItselfAfterAFinishedChild) {
    struct Case {
        WaitKind after;
        bool childWaits;
        std::vector<std::string> expected;
    };
    // In the step case b starts inside step 1 of frame 2 and its frame wait ends in frame 3. Step
    // 2 ran earlier in that frame, so the last step wait ends in step 3.
    const std::vector<Case> cases = {
        {WaitKind::Frame,
         true,
         {"a.leaf f0", "a.leaf end f1", "a back f1", "waited f2", "b f2", "b end f3", "done f4"}},
        {WaitKind::Frame,
         false,
         {"a.leaf f0", "a.leaf end f0", "a back f0", "waited f1", "b f1", "b end f1", "done f2"}},
        {WaitKind::Step,
         true,
         {"a.leaf f0", "a.leaf end f1", "a back f1", "waited s1", "b s1", "b end f3", "done s3"}},
        {WaitKind::GameTime,
         false,
         {"a.leaf f0", "a.leaf end f0", "a back f0", "waited f3", "b f3", "b end f3", "done f6"}},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        e.CreateObject("H")->AddComponent<Host>()->StartRoutine(Chain(j, c.after, c.childWaits));
        for (int i = 0; i < 8; ++i)
            e.RunFrame();
        EXPECT_EQ(j.lines, c.expected) << int(c.after) << " " << c.childWaits;
        EXPECT_EQ(e.RunningRoutineCount(), 0u);
    }
}
