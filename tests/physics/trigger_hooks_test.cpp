// When trigger hooks are heard, relative to the code that caused them: colliders leaving inside and
// outside hooks, the order of queued exits, and colliders that must be in the world once and never
// solid while they are triggers.
#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace wag;

namespace {

using Lines = std::vector<std::string>;

// Declared before the engine: its teardown may still run hooks that write here.
struct Journal {
    Lines lines;
    void Add(const std::string& s) { lines.push_back(s); }
};

// Writes "Who:kind:Other@step" for each trigger hook. An action set for a hook runs inside its next
// call only, then "Who:kind done@step" is written, so anything heard inside the action shows up
// between the two.
class Listener : public Component {
public:
    using Action = std::function<void(Component& other)>;
    Listener(Journal& j, std::string name) : m_journal(j), m_name(std::move(name)) {}
    Action onEnter, onStay, onExit;
    std::function<void()> onStep, onFrame;

protected:
    void OnTriggerEnter(Component& other) override { Hear("enter", other, onEnter); }
    void OnTriggerStay(Component& other) override { Hear("stay", other, onStay); }
    void OnTriggerExit(Component& other) override { Hear("exit", other, onExit); }
    void OnStep() override {
        if (onStep) onStep();
    }
    void OnFrame() override {
        if (onFrame) onFrame();
    }

private:
    std::string At() const { return "@" + std::to_string(GetEngine().GetClock().step); }
    void Hear(const std::string& kind, Component& other, Action& slot) {
        m_journal.Add(m_name + ":" + kind + ":" + other.Object().Name() + At());
        Action action = std::exchange(slot, nullptr); // held here: it may destroy this component
        if (!action) return;
        action(other);
        m_journal.Add(m_name + ":" + kind + " done" + At());
    }
    Journal& m_journal;
    std::string m_name;
};

// One fixed step per frame unless told otherwise, so a step number names its frame too.
void StepTo(Engine& e, uint64_t step, double frame = 0.02) {
    while (e.GetClock().step < step)
        e.RunFrame(frame);
}

// A 2 m trigger box "Paper" at the origin and small kinematic balls ("flies") listening too.
struct Swat {
    Journal journal;
    Engine e{{.deterministic = true, .headless = true}};
    SceneObject* paper = nullptr;

    Swat() {
        paper = e.CreateObject("Paper");
        auto* box = paper->AddComponent<BoxCollider>();
        box->m_IsTrigger = true;
        box->m_Size = glm::vec3(2.0f);
        paper->AddComponent<Listener>(journal, "Paper");
    }
    SceneObject* Fly(const std::string& name, glm::vec3 at) {
        SceneObject* o = e.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereCollider>()->m_Radius = 0.25f;
        o->AddComponent<Rigidbody>()->m_IsKinematic = true;
        o->AddComponent<Listener>(journal, name);
        return o;
    }
    Listener& Ear(SceneObject* o) { return *o->GetComponent<Listener>(); }
};

using Leave = std::function<void(Swat&, SceneObject* fly)>;

struct LeaveCase {
    const char* name;
    Leave leave;
    bool paperHearsExit;
    bool flyHearsExit; // once it has heard the enter
};

const LeaveCase kLeaveCases[] = {
    {"fly destroyed", [](Swat& s, SceneObject* fly) { s.e.Destroy(fly); }, true, false},
    {"fly's collider destroyed",
     [](Swat& s, SceneObject* fly) { s.e.Destroy(fly->GetComponent<SphereCollider>()); }, true, true},
    {"fly's collider switched off",
     [](Swat&, SceneObject* fly) { fly->GetComponent<SphereCollider>()->SetEnabled(false); }, true, true},
    {"fly deactivated", [](Swat&, SceneObject* fly) { fly->SetActive(false); }, true, false},
    {"paper's own collider switched off",
     [](Swat& s, SceneObject*) { s.paper->GetComponent<BoxCollider>()->SetEnabled(false); }, true, true},
    {"paper destroyed", [](Swat& s, SceneObject*) { s.e.Destroy(s.paper); }, false, true},
};

} // namespace

TEST(TriggerExits, LeavingInsideAHookIsHeardOnceAfterTheHookReturns) {
    for (bool inStay : {false, true}) {
        for (const LeaveCase& c : kLeaveCases) {
            SCOPED_TRACE(std::string(c.name) + (inStay ? " in stay" : " in enter"));
            Swat s;
            SceneObject* fly = s.Fly("Fly", {0, 0, 0});
            Listener::Action act = [&](Component&) { c.leave(s, fly); };
            (inStay ? s.Ear(s.paper).onStay : s.Ear(s.paper).onEnter) = act;
            StepTo(s.e, 4);

            // The paper's hook runs first (it is the trigger side), so the fly hears nothing of a step
            // whose pair broke inside that hook; nobody hears an exit for an enter they never heard.
            const std::string at = inStay ? "@2" : "@1";
            Lines expected = {"Paper:enter:Fly@1"};
            if (inStay) expected.insert(expected.end(), {"Fly:enter:Paper@1", "Paper:stay:Fly@2"});
            expected.push_back(std::string("Paper:") + (inStay ? "stay" : "enter") + " done" + at);
            if (c.paperHearsExit) expected.push_back("Paper:exit:Fly" + at);
            if (inStay && c.flyHearsExit) expected.push_back("Fly:exit:Paper" + at);
            EXPECT_EQ(s.journal.lines, expected);
        }
    }
}

TEST(TriggerExits, ExitHooksThatBreakMorePairsHearThoseExitsAfterTheyReturn) {
    Swat s;
    SceneObject* a = s.Fly("A", {-0.5f, 0, 0});
    SceneObject* b = s.Fly("B", {0.5f, 0, 0});
    StepTo(s.e, 1);
    // Leaving A makes the paper swat B as well, which goes at once.
    s.Ear(s.paper).onExit = [&](Component&) { s.e.Destroy(b); };
    s.journal.lines.clear();
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_TRUE(s.journal.lines.empty()) << "nothing is heard inside the call that switched A off";
    StepTo(s.e, 3);
    EXPECT_EQ(s.journal.lines,
              (Lines{"Paper:exit:A@2", "Paper:exit done@2", "A:exit:Paper@2", "Paper:exit:B@2"}));
}

TEST(TriggerExits, ADispatchTellsNothingMoreOfAPairThatLostASide) {
    // Flies made in this order come out of a step in this order: A, B, C; each action runs in the
    // first of its hooks that step.
    struct Case {
        const char* name;
        uint64_t step; // the step whose dispatch the action runs in
        std::function<void(Swat&)> arrange;
        Lines expected; // from that step on
    };
    auto off = [](SceneObject* o) { o->GetComponent<SphereCollider>()->SetEnabled(false); };
    const Case cases[] = {
        {"first side's hook switches the second side off",
         1,
         [&](Swat& s) { s.Ear(s.paper).onEnter = [off](Component& other) { off(&other.Object()); }; },
         {"Paper:enter:A@1", "Paper:enter done@1", "Paper:enter:B@1", "B:enter:Paper@1", "Paper:enter:C@1",
          "C:enter:Paper@1", "Paper:exit:A@1", "Paper:stay:B@2", "B:stay:Paper@2", "Paper:stay:C@2",
          "C:stay:Paper@2"}},
        {"first side's hook switches its own collider off",
         1,
         [&](Swat& s) {
             s.Ear(s.paper).onEnter = [&s](Component&) {
                 s.paper->GetComponent<BoxCollider>()->SetEnabled(false);
             };
         },
         {"Paper:enter:A@1", "Paper:enter done@1", "Paper:exit:A@1"}},
        {"second side's hook switches its own collider off",
         1,
         [&](Swat& s) {
             SceneObject* a = s.e.FindByName("A");
             s.Ear(a).onEnter = [off, a](Component&) { off(a); };
         },
         {"Paper:enter:A@1", "A:enter:Paper@1", "A:enter done@1", "Paper:enter:B@1", "B:enter:Paper@1",
          "Paper:enter:C@1", "C:enter:Paper@1", "Paper:exit:A@1", "A:exit:Paper@1", "Paper:stay:B@2",
          "B:stay:Paper@2", "Paper:stay:C@2", "C:stay:Paper@2"}},
        {"a hook destroys a side of a later pair before its enter is told",
         1,
         [&](Swat& s) { s.Ear(s.paper).onEnter = [&s](Component&) { s.e.Destroy(s.e.FindByName("B")); }; },
         {"Paper:enter:A@1", "Paper:enter done@1", "A:enter:Paper@1", "Paper:enter:C@1", "C:enter:Paper@1",
          "Paper:stay:A@2", "A:stay:Paper@2", "Paper:stay:C@2", "C:stay:Paper@2"}},
        {"a hook switches off a side of a later stay",
         2,
         [&](Swat& s) {
             s.Ear(s.e.FindByName("A")).onStay = [&s, off](Component&) { off(s.e.FindByName("C")); };
         },
         {"Paper:stay:A@2", "A:stay:Paper@2", "A:stay done@2", "Paper:stay:B@2", "B:stay:Paper@2",
          "Paper:exit:C@2", "C:exit:Paper@2", "Paper:stay:A@3", "A:stay:Paper@3", "Paper:stay:B@3",
          "B:stay:Paper@3"}},
        {"a later pair's own exit is still told after a hook switched its side off",
         2,
         [&](Swat& s) {
             s.e.FindByName("B")->GetTransform().SetPosition({5, 0, 0}); // leaves during step 2
             s.Ear(s.e.FindByName("A")).onStay = [&s, off](Component&) { off(s.e.FindByName("B")); };
         },
         {"Paper:stay:A@2", "A:stay:Paper@2", "A:stay done@2", "Paper:exit:B@2", "B:exit:Paper@2",
          "Paper:stay:C@2", "C:stay:Paper@2", "Paper:stay:A@3", "A:stay:Paper@3", "Paper:stay:C@3",
          "C:stay:Paper@3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swat s;
        s.Fly("A", {-0.5f, 0, 0});
        s.Fly("B", {0, 0, 0});
        s.Fly("C", {0.5f, 0, 0});
        StepTo(s.e, c.step - 1);
        c.arrange(s);
        s.journal.lines.clear();
        StepTo(s.e, c.step + 1);
        EXPECT_EQ(s.journal.lines, c.expected);
        EXPECT_EQ(s.e.Service<PhysicsSystem>().World().ColliderCount(),
                  s.e.Service<PhysicsSystem>().ColliderCount());
    }
}

TEST(TriggerExits, QueuedExitsComeBeforeTheNextStepsEventsAndAfterTheCurrentOnes) {
    // Two steps a frame (steps 3 and 4 make frame 2), so "after the dispatch" and "at the next step"
    // are told apart from "later in the frame". A is inside from the start, B arrives at step 3.
    auto off = [](Swat& s) { s.e.FindByName("A")->GetComponent<SphereCollider>()->SetEnabled(false); };
    const Lines exitsFirst = {"Paper:exit:A@3",  "A:exit:Paper@3", "Paper:enter:B@3",
                              "B:enter:Paper@3", "Paper:stay:B@4", "B:stay:Paper@4"};
    struct Case {
        const char* name;
        std::function<void(Swat&)> arrange; // after step 2, before step 3
        Lines expected;                     // steps 3 and 4
    };
    const Case cases[] = {
        {"switched off between frames", off, exitsFirst},
        {"switched off in the step hook of step 3",
         [&](Swat& s) {
             s.Ear(s.paper).onStep = [&s, off] {
                 if (s.e.GetClock().step == 3) off(s);
             };
         },
         exitsFirst},
        {"switched off by its own hook in step 3's dispatch",
         [&](Swat& s) { s.Ear(s.e.FindByName("A")).onStay = [&s, off](Component&) { off(s); }; },
         {"Paper:stay:A@3", "A:stay:Paper@3", "A:stay done@3", "Paper:enter:B@3", "B:enter:Paper@3",
          "Paper:exit:A@3", "A:exit:Paper@3", "Paper:stay:B@4", "B:stay:Paper@4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swat s;
        s.Fly("A", {0, 0, 0});
        s.Fly("B", {5, 0, 0});
        StepTo(s.e, 2, 0.04);
        s.e.FindByName("B")->GetTransform().SetPosition({0.5f, 0, 0});
        c.arrange(s);
        s.journal.lines.clear();
        StepTo(s.e, 4, 0.04);
        EXPECT_EQ(s.journal.lines, c.expected);
    }
}

TEST(TriggerExits, APartnerDestroyedOutsideAStepIsStillHeardOnceBeforeItIsReleased) {
    struct Case {
        const char* name;
        std::function<void(Swat&, SceneObject* fly)> arrange; // after step 1
        Lines expected;                                       // steps 2 and 3
    };
    const Case cases[] = {
        // A frame hook runs after the frame's steps: the exit comes later in that same frame.
        {"in a frame hook",
         [](Swat& s, SceneObject* fly) {
             s.Ear(s.paper).onFrame = [&s, fly] {
                 if (s.e.GetClock().step == 2) s.e.Destroy(fly);
             };
         },
         {"Paper:stay:Fly@2", "Fly:stay:Paper@2", "Paper:exit:Fly@2"}},
        {"between frames", [](Swat& s, SceneObject* fly) { s.e.Destroy(fly); }, {"Paper:exit:Fly@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swat s;
        SceneObject* fly = s.Fly("Fly", {0, 0, 0});
        StepTo(s.e, 1);
        c.arrange(s, fly);
        s.journal.lines.clear();
        StepTo(s.e, 3);
        EXPECT_EQ(s.journal.lines, c.expected);
    }
}

namespace {
// Destroys in the animate pass, after the physics system's late-frame pass.
struct LateDestroyer : EngineSystem {
    SceneObject* target = nullptr;
    void OnAnimate(Engine& e) override {
        if (target) e.Destroy(target);
        target = nullptr;
    }
};
} // namespace

TEST(TriggerExits, AColliderDestroyedInTheAnimatePassIsStillHeardLeaving) {
    // An animation event that swats a fly: its memory goes at the end of that frame, and the paper
    // still hears it leave before then.
    Swat s;
    SceneObject* fly = s.Fly("Fly", {0, 0, 0});
    StepTo(s.e, 1);
    LateDestroyer late;
    s.e.AddSystem(&late);
    late.target = fly;
    s.journal.lines.clear();
    StepTo(s.e, 3);
    s.e.RemoveSystem(&late);
    EXPECT_EQ(s.journal.lines, (Lines{"Paper:stay:Fly@2", "Fly:stay:Paper@2", "Paper:exit:Fly@2"}));
}

// ---------------------------------------------------------------- in the world once

TEST(ColliderRegistration, EachColliderIsInTheWorldOnceHoweverItComesIn) {
    struct Case {
        const char* name;
        std::function<void(Swat&, SceneObject* fly)> comeIn; // right after the fly was added
    };
    auto ball = [](SceneObject* fly) { return fly->GetComponent<SphereCollider>(); };
    const Case cases[] = {
        {"added while others are already in the world", [](Swat&, SceneObject*) {}},
        {"registered again",
         [&](Swat& s, SceneObject* fly) { s.e.Service<PhysicsSystem>().Register(*ball(fly)); }},
        {"switched on again", [&](Swat&, SceneObject* fly) { ball(fly)->SetEnabled(true); }},
        {"switched off and on",
         [&](Swat&, SceneObject* fly) {
             ball(fly)->SetEnabled(false);
             ball(fly)->SetEnabled(true);
         }},
        {"object deactivated and reactivated",
         [](Swat&, SceneObject* fly) {
             fly->SetActive(false);
             fly->SetActive(true);
         }},
        {"synced by a query, then refreshed",
         [&](Swat&, SceneObject* fly) {
             Physics::OverlapSphere({0, 0, 0}, 0.1f);
             ball(fly)->Refresh();
         }},
        {"synced by two queries",
         [](Swat&, SceneObject*) {
             Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10.0f);
             Physics::OverlapSphere({0, 0, 0}, 0.1f);
         }},
        {"rigidbody switched off and on",
         [](Swat&, SceneObject* fly) {
             fly->GetComponent<Rigidbody>()->SetEnabled(false);
             fly->GetComponent<Rigidbody>()->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swat s;
        s.e.CreateObject("Wall")->AddComponent<BoxCollider>()->GetTransform().SetPosition({9, 0, 0});
        StepTo(s.e, 1);
        SceneObject* fly = s.Fly("Fly", {0, 0, 0});
        c.comeIn(s, fly);
        StepTo(s.e, 3);
        auto& physics = s.e.Service<PhysicsSystem>();
        EXPECT_EQ(physics.ColliderCount(), 3u);
        EXPECT_EQ(physics.World().ColliderCount(), 3u);
        EXPECT_EQ(s.journal.lines,
                  (Lines{"Paper:enter:Fly@2", "Fly:enter:Paper@2", "Paper:stay:Fly@3", "Fly:stay:Paper@3"}));
    }
}

// ---------------------------------------------------------------- never solid while a trigger

TEST(TriggerSolidity, ABallFallsThroughTriggersAndRestsOnSolidsWhateverChangedAtRunTime) {
    struct Case {
        const char* name;
        bool floorTrigger, ballTrigger;
        std::function<void(SceneObject* floor)> change; // at step 5 (ball above) or 30 (ball resting)
        uint64_t changeAt;
        bool fallsThrough;
    };
    auto box = [](SceneObject* floor) { return floor->GetComponent<BoxCollider>(); };
    const Case cases[] = {
        {"solid floor", false, false, nullptr, 0, false},
        {"trigger floor", true, false, nullptr, 0, true},
        {"trigger ball", false, true, nullptr, 0, true},
        {"floor made a trigger under the resting ball", false, false,
         [&](SceneObject* f) { box(f)->m_IsTrigger = true; }, 30, true},
        {"trigger floor made solid", true, false, [&](SceneObject* f) { box(f)->m_IsTrigger = false; }, 5,
         false},
        {"trigger floor rescaled", true, false,
         [](SceneObject* f) {
             f->GetTransform().SetLocalScale({1.5f, 1, 1.5f});
         },
         5, true},
        {"trigger floor given a kinematic body", true, false,
         [](SceneObject* f) { f->AddComponent<Rigidbody>()->m_IsKinematic = true; }, 5, true},
        {"trigger floor resized", true, false,
         [&](SceneObject* f) {
             box(f)->m_Size = {5, 0.2f, 5};
             box(f)->Refresh();
         },
         5, true},
        {"trigger floor switched off and on", true, false,
         [&](SceneObject* f) {
             box(f)->SetEnabled(false);
             box(f)->SetEnabled(true);
         },
         5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Engine e({.deterministic = true, .headless = true});
        SceneObject* floor = e.CreateObject("Floor");
        auto* slab = floor->AddComponent<BoxCollider>();
        slab->m_Size = {4, 0.2f, 4};
        slab->m_IsTrigger = c.floorTrigger;
        floor->AddComponent<Listener>(journal, "Floor");
        SceneObject* ball = e.CreateObject("Ball");
        ball->GetTransform().SetPosition({0, 1, 0});
        ball->AddComponent<SphereCollider>()->m_IsTrigger = c.ballTrigger;
        ball->GetComponent<SphereCollider>()->m_Radius = 0.25f;
        ball->AddComponent<Rigidbody>();
        if (c.change) {
            StepTo(e, c.changeAt);
            c.change(floor);
        }
        StepTo(e, 80);
        const float y = ball->GetTransform().Position().y;
        if (c.fallsThrough) {
            EXPECT_LT(y, -1.0f);
            // In, stays while passing, out: the floor heard it as a trigger.
            ASSERT_GE(journal.lines.size(), 2u);
            EXPECT_EQ(journal.lines.front().rfind("Floor:enter:Ball@", 0), 0u);
            EXPECT_EQ(journal.lines.back().rfind("Floor:exit:Ball@", 0), 0u);
            for (size_t i = 1; i + 1 < journal.lines.size(); ++i)
                EXPECT_EQ(journal.lines[i].rfind("Floor:stay:Ball@", 0), 0u) << journal.lines[i];
        } else {
            EXPECT_NEAR(y, 0.35f, 0.05f);
            EXPECT_TRUE(journal.lines.empty());
        }
    }
}
