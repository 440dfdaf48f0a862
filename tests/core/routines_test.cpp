#include "Recorder.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
Routine Ticker(Journal& j, std::string name, int times) {
    for (int i = 0; i < times; ++i) {
        j.Add(name + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
    }
    j.Add(name + " end@" + std::to_string(Time::FrameCount()));
}

Routine Sleeper(Journal& j, double seconds) {
    co_await WaitSeconds{seconds};
    j.Add("woke@" + std::to_string(Time::FrameCount()));
}

Routine Parent(Journal& j) {
    j.Add("parent start");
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
    for (int i = 0; i < 60; ++i)
        e.RunFrame();
    EXPECT_EQ(b->rings, 3);
    EXPECT_FALSE(b->IsInvoking("Ring"));
}
