/*
 * Checks what becomes of objects, components, scenes and coroutines once they are destroyed,
 * unloaded or kept. Destruction shows at once in handles, lookups and active flags, while the
 * memory stays until the next frame ends, so the tests follow raw pointers to destroyed things
 * only before that RunFrame. Unloaded scenes go through the same two stages. Hooks that run during
 * destruction may create new objects, and those must land in a scene that is still loaded.
 * Routines end for good with the component they belong to or the one that started them.
 */
#include "Recorder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

TEST(Lifetime, HandlesReadNullAtOnceAndMemoryLivesUntilFrameEnd) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* o = e.CreateObject("A");
    auto* r = o->AddComponent<Recorder>(j, "a");
    ObjectRef ho(o);
    Ref<Recorder> hr(r);
    SceneObject* child = e.CreateObject("kid", o);
    ObjectRef hc(child);
    e.Destroy(o);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_EQ(e.FindByName("A", true), nullptr);
    // The raw pointer may be followed only up to the RunFrame below; after it the memory may be
    // gone.
    EXPECT_EQ(o->Name(), "A") << "still in memory during the frame";
    e.RunFrame();
    EXPECT_FALSE(ho);
    // A new object may reuse the slot; the old handle must not see it.
    SceneObject* fresh = e.CreateObject("B");
    EXPECT_FALSE(ho);
    EXPECT_EQ(ObjectRef(fresh).Get(), fresh);
}

TEST(Lifetime, DestroyDuringIterationSkipsTheRestOfTheFrame) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* killer = e.CreateObject("K")->AddComponent<Recorder>(j, "k");
    auto* victim = e.CreateObject("V")->AddComponent<Recorder>(j, "v");
    // K was created first and its frame hook runs first, so V is destroyed before the frame
    // reaches it. v:first@1 is expected all the same, because V's first run comes ahead of K's
    // frame hook.
    killer->onFrame = [&](Recorder& r) {
        r.GetEngine().Destroy(&victim->Object());
        r.GetEngine().Destroy(&r.Object()); // itself too
    };
    e.RunFrame();
    e.RunFrame();
    EXPECT_TRUE(j.Has("v:first@1"));
    EXPECT_FALSE(j.Has("v:frame@1"));
    EXPECT_TRUE(j.Has("v:destroy@1"));
    EXPECT_TRUE(j.Has("k:destroy@1"));
    EXPECT_FALSE(j.Has("k:frame@2"));
}

TEST(Lifetime, DestroyingAComponentKeepsTheObject) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* o = e.CreateObject("A");
    auto* r = o->AddComponent<Recorder>(j, "a");
    e.Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    e.RunFrame();
    EXPECT_TRUE(o->Components().empty());
    EXPECT_EQ(e.FindByName("A"), o);
}

TEST(Lifetime, SearchesSeeActiveObjectsUnlessAsked) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    SceneObject* a = e.CreateObject("Worm");
    a->SetTag("Worm");
    SceneObject* b = e.CreateObject("Worm", a);
    b->SetTag("Worm");
    b->AddComponent<Recorder>(j, "b");
    SceneObject* c = e.CreateObject("Hidden");
    c->SetTag("Worm");
    c->SetActive(false);
    // Two of the three tagged objects count: a and its child b are active, while c is off and
    // appears only when the second argument is true.
    EXPECT_EQ(e.FindAllWithTag("Worm").size(), 2u);
    EXPECT_EQ(e.FindAllWithTag("Worm", true).size(), 3u);
    EXPECT_EQ(e.FindByName("Hidden"), nullptr);
    EXPECT_EQ(e.FindByName("Hidden", true), c);
    EXPECT_EQ(e.FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
    a->SetActive(false);
    EXPECT_EQ(e.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(e.FindObjectOfType<Recorder>(true), nullptr);
}

TEST(Lifetime, KeptObjectsSurviveUnloadingTheirScene) {
    Engine e({.deterministic = true, .headless = true});
    Scene& s = e.CreateScene("Level");
    // CreateObject with no parent uses the active scene, so this must come before Manager and Prop
    // are made. Otherwise unloading Level would not touch them.
    e.SetActiveScene(&s);
    SceneObject* keep = e.CreateObject("Manager");
    SceneObject* lose = e.CreateObject("Prop");
    e.KeepAcrossLoads(keep);
    e.UnloadScene(s);
    e.RunFrame();
    EXPECT_EQ(e.FindByName("Manager"), keep);
    EXPECT_EQ(e.FindByName("Prop"), nullptr);
    (void)lose;
    EXPECT_TRUE(keep->GetScene()->IsPersistent());
}

TEST(Lifetime, DestroyedObjectsAndComponentsNeverReportActive) {
    struct Case {
        const char* what;
        std::function<void(Engine&, SceneObject& parent, Recorder& r)> destroy;
        bool parentActive, childActive, componentActive;
    };
    // Destruction reaches down, not up: the parent takes child and component with it, the
    // component leaves its object active, and the child leaves its parent active.
    const std::vector<Case> cases = {
        {"object", [](Engine& e, SceneObject& p, Recorder&) { e.Destroy(&p); }, false, false, false},
        {"component", [](Engine& e, SceneObject&, Recorder& r) { e.Destroy(&r); }, true, true, false},
        {"child", [](Engine& e, SceneObject&, Recorder& r) { e.Destroy(&r.Object()); }, true, false, false},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        SceneObject* p = e.CreateObject("P");
        SceneObject* kid = e.CreateObject("K", p);
        auto* r = kid->AddComponent<Recorder>(j, "k");
        e.RunFrame();
        c.destroy(e, *p, *r);
        // Still in memory until the frame ends, and already inactive.
        EXPECT_EQ(p->ActiveInHierarchy(), c.parentActive) << c.what;
        EXPECT_EQ(kid->ActiveInHierarchy(), c.childActive) << c.what;
        EXPECT_EQ(r->IsActiveAndEnabled(), c.componentActive) << c.what;
    }
}

namespace {
// Writes what it still finds on its object when it is destroyed.
template <char NAME> struct Witness : Component {
    // The test sets this after AddComponent, and OnDestroy writes through it unchecked, so it must
    // be in place before the object goes. The template letter makes each witness a type of its
    // own, which lets GetComponent ask for them one by one.
    Journal* journal = nullptr;

protected:
    void OnDestroy() override {
        std::string line = std::string(1, NAME) + " sees";
        if (GetComponent<Witness<'a'>>()) line += " a";
        if (GetComponent<Witness<'b'>>()) line += " b";
        if (GetComponent<Witness<'c'>>()) line += " c";
        // A handle made from a component that is being destroyed reads null, although its code is
        // still running and its neighbours can be found.
        line += Ref<Component>(this) ? ", a live self" : ", a null self";
        journal->Add(line);
    }
};
} // namespace

TEST(Lifetime, OnDestroyStillFindsTheComponentsGoingWithIt) {
    struct Case {
        const char* what;
        std::function<void(Engine&, SceneObject&)> destroy;
        std::vector<std::string> expected;
    };
    // c still finds a and b, whose OnDestroy has already run: components that go together stay
    // findable until the last of them has been told.
    const std::vector<std::string> all = {"a sees a b c, a null self", "b sees a b c, a null self",
                                          "c sees a b c, a null self"};
    const std::vector<Case> cases = {
        {"object", [](Engine& e, SceneObject& o) { e.Destroy(&o); }, all},
        {"parent", [](Engine& e, SceneObject& o) { e.Destroy(o.Parent()); }, all},
        {"scene", [](Engine& e, SceneObject& o) { e.UnloadScene(*o.GetScene()); }, all},
        {"one component, then the object",
         [](Engine& e, SceneObject& o) {
             // Destroying b alone runs its OnDestroy inside this call, where it still finds all
             // three. When the object goes next, b is no longer found, so a and c list only each
             // other and themselves.
             e.Destroy(o.GetComponent<Witness<'b'>>());
             e.Destroy(&o);
         },
         {"b sees a b c, a null self", "a sees a c, a null self", "c sees a c, a null self"}},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        SceneObject* o = e.CreateObject("O", e.CreateObject("P"));
        o->AddComponent<Witness<'a'>>()->journal = &j;
        o->AddComponent<Witness<'b'>>()->journal = &j;
        o->AddComponent<Witness<'c'>>()->journal = &j;
        c.destroy(e, *o);
        EXPECT_EQ(j.lines, c.expected) << c.what;
        // The end of the frame releases the memory but must not call OnDestroy a second time, so
        // the line count stays.
        e.RunFrame();
        EXPECT_EQ(j.lines.size(), c.expected.size()) << c.what;
    }
}

namespace {
struct Worker : Component {
    Journal* journal = nullptr;
    std::string label = "w";
    // Reads its own members on every resume: a worker gone while it runs is a use after free.
    Routine Work() {
        // Ends only by being stopped. The count rises with each resume, so the last number in the
        // journal tells how far the routine got.
        for (int i = 0;; ++i) {
            journal->Add(label + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine WorkInBeats();
};
// Starts routines from another object, so that the starter of a routine and the component it
// belongs to can be different.
struct Boss : Component {};

// The first parameter is the journal, so this routine is tied to the worker only through the Work
// it awaits. When the worker goes, the second line must not be written: the waiter is dropped, not
// resumed.
Routine Supervise(Journal& j, Worker* w) {
    j.Add("boss start");
    co_await w->Work();
    j.Add("boss after the work");
}
Routine Beat(Journal& j, std::string line) {
    j.Add(line);
    co_await NextFrame{};
}
// Its own wait is a nested free routine: the worker's frame sits in the middle of the chain.
Routine Worker::WorkInBeats() {
    // A Beat ends in the next frame and the loop starts another in the same resume, so the lines
    // come at the same pace as from Work.
    for (int i = 0;; ++i)
        co_await Beat(*journal, label + std::to_string(i));
}
// A free routine whose first parameter is a component belongs to that component.
Routine Tend(Worker& w, Journal& j) {
    for (int i = 0;; ++i) {
        j.Add(w.label + std::to_string(i));
        co_await NextFrame{};
    }
}
} // namespace

TEST(Lifetime, MemberRoutinesStopWithTheirObject) {
    using Start = std::function<RoutineId(Boss&, Worker&, Journal&)>;
    // The boss starts it, yet the routine belongs to the worker whose member it is; losing either
    // one must end it.
    const Start member = [](Boss& b, Worker& w, Journal&) { return b.StartRoutine(w.Work()); };
    const Start inBeats = [](Boss& b, Worker& w, Journal&) { return b.StartRoutine(w.WorkInBeats()); };
    const Start awaited = [](Boss& b, Worker& w, Journal& j) { return b.StartRoutine(Supervise(j, &w)); };
    const Start firstParameter = [](Boss& b, Worker& w, Journal& j) { return b.StartRoutine(Tend(w, j)); };
    using Act = std::function<void(Engine&, Boss&, Worker&)>;
    const Act destroyWorkerObject = [](Engine& e, Boss&, Worker& w) { e.Destroy(&w.Object()); };
    const Act destroyWorker = [](Engine& e, Boss&, Worker& w) { e.Destroy(&w); };
    const Act switchOffWorker = [](Engine&, Boss&, Worker& w) { w.Object().SetActive(false); };
    const Act switchOffParent = [](Engine&, Boss&, Worker& w) { w.Object().Parent()->SetActive(false); };
    const Act disableWorker = [](Engine&, Boss&, Worker& w) { w.SetEnabled(false); };
    const Act destroyBoss = [](Engine& e, Boss& b, Worker&) { e.Destroy(&b.Object()); };
    struct Case {
        const char* what;
        Start start;
        Act act;
        std::vector<std::string> expected;
    };
    // StartRoutine runs a routine up to its first wait, which writes w0, and the one frame before
    // the act writes w1. A w2 would mean that the routine outlived the act.
    const std::vector<Case> cases = {
        {"worker object destroyed", member, destroyWorkerObject, {"w0", "w1"}},
        {"worker destroyed", member, destroyWorker, {"w0", "w1"}},
        {"worker switched off", member, switchOffWorker, {"w0", "w1"}},
        {"worker's parent switched off", member, switchOffParent, {"w0", "w1"}},
        {"worker disabled", member, disableWorker, {"w0", "w1"}},
        {"boss destroyed", member, destroyBoss, {"w0", "w1"}},
        {"waiting in a nested routine, worker destroyed", inBeats, destroyWorker, {"w0", "w1"}},
        {"waiting in a nested routine, worker switched off", inBeats, switchOffWorker, {"w0", "w1"}},
        {"awaited by the boss, worker destroyed", awaited, destroyWorkerObject, {"boss start", "w0", "w1"}},
        {"awaited by the boss, worker switched off", awaited, switchOffWorker, {"boss start", "w0", "w1"}},
        {"first parameter destroyed", firstParameter, destroyWorker, {"w0", "w1"}},
        {"first parameter switched off", firstParameter, switchOffWorker, {"w0", "w1"}},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        auto* boss = e.CreateObject("Boss")->AddComponent<Boss>();
        SceneObject* parent = e.CreateObject("Team");
        SceneObject* wo = e.CreateObject("Worker", parent);
        auto* worker = wo->AddComponent<Worker>();
        worker->journal = &j;
        c.start(*boss, *worker, j);
        e.RunFrame();
        c.act(e, *boss, *worker);
        // Switching things back on must not bring the routine back.
        parent->SetActive(true);
        wo->SetActive(true);
        // No frame has ended since the act, so a destroyed worker can still be asked for its
        // state.
        if (!worker->IsDestroyed()) worker->SetEnabled(true);
        for (int i = 0; i < 3; ++i)
            e.RunFrame();
        EXPECT_EQ(j.lines, c.expected) << c.what;
        // Zero means that the whole chain is gone, a waiting Supervise included, and not merely
        // silent.
        EXPECT_EQ(e.RunningRoutineCount(), 0u) << c.what;
    }
}

TEST(Lifetime, MemberRoutineOfAGoneWorkerNeverStarts) {
    Journal j;
    Engine e({.deterministic = true, .headless = true});
    auto* boss = e.CreateObject("Boss")->AddComponent<Boss>();
    auto* worker = e.CreateObject("Worker")->AddComponent<Worker>();
    worker->journal = &j;
    // The worker's memory lasts until the frame ends, so calling Work on it below can still build
    // the routine. StartRoutine then turns it down with a false id and a logged error. The empty
    // journal shows that the body did not begin, since its first act would be to write w0.
    e.Destroy(&worker->Object());
    LogCapture log;
    EXPECT_FALSE(boss->StartRoutine(worker->Work()));
    EXPECT_TRUE(log.HasError("destroyed"));
    e.RunFrame();
    EXPECT_TRUE(j.lines.empty());
    EXPECT_EQ(e.RunningRoutineCount(), 0u);
}

namespace {
// Leaves a puff of smoke behind when it goes.
struct Smoky : Component {
    // Must be set before the component is destroyed, engine teardown included: calling an empty
    // std::function throws.
    std::function<void(Smoky&)> spawn;

protected:
    void OnDestroy() override { spawn(*this); }
};
} // namespace

TEST(Lifetime, ObjectsMadeWhileASceneUnloadsLandInALiveScene) {
    using Spawn = std::function<SceneObject*(Smoky&)>;
    struct Case {
        const char* what;
        bool otherScene; // another plain scene stays loaded
        Spawn spawn;
        bool persistent; // where the puff should land
    };
    const Spawn plain = [](Smoky& s) { return s.GetEngine().CreateObject("Puff"); };
    const Spawn inDyingScene = [](Smoky& s) {
        return s.GetEngine().CreateObjectIn(*s.Object().GetScene(), "Puff");
    };
    // The parent is already being destroyed when the child is made. Detaching must put the puff in
    // a live scene instead of leaving it in the one that is being unloaded.
    const Spawn detached = [](Smoky& s) {
        SceneObject* p = s.GetEngine().CreateObject("Puff", &s.Object());
        p->GetTransform().SetParent(nullptr);
        return p;
    };
    // Manager lives in the kept scene, so a child made under it goes there too. This is the one
    // row that expects a persistent scene.
    const Spawn underKept = [](Smoky& s) {
        return s.GetEngine().CreateObject("Puff", s.GetEngine().FindByName("Manager"));
    };
    const std::vector<Case> cases = {
        {"made with no parent", false, plain, false},
        {"made with no parent, another scene loaded", true, plain, false},
        {"made in the dying scene by name", false, inDyingScene, false},
        {"made under the dying object, then detached", false, detached, false},
        {"made under a kept object", false, underKept, true},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        e.KeepAcrossLoads(e.CreateObject("Manager"));
        // Manager has moved to the kept scene, so the starting scene can go. Level is then the
        // only plain scene, and unloading it leaves no other plain one to take the puff.
        if (!c.otherScene) e.UnloadScene(*e.ActiveScene());
        Scene& level = e.CreateScene("Level");
        e.SetActiveScene(&level);
        SceneObject* puff = nullptr;
        // UnloadScene runs OnDestroy before it returns, so puff is filled in by then. It is
        // created while the clock reads 1, and its first run falls in frame 2.
        e.CreateObject("Tool")->AddComponent<Smoky>()->spawn = [&](Smoky& s) {
            puff = c.spawn(s);
            puff->AddComponent<Recorder>(j, "puff");
        };
        e.RunFrame();
        e.UnloadScene(level);
        e.RunFrame(); // releases the level
        e.RunFrame();
        ASSERT_NE(puff, nullptr) << c.what;
        EXPECT_EQ(e.FindByName("Puff"), puff) << c.what;
        ASSERT_NE(puff->GetScene(), nullptr) << c.what;
        EXPECT_TRUE(puff->GetScene()->IsLoaded()) << c.what;
        EXPECT_EQ(puff->GetScene()->IsPersistent(), c.persistent) << c.what;
        EXPECT_TRUE(j.Has("puff:first@2")) << c.what;
    }
}

TEST(Lifetime, ObjectsMadeWhileTheEngineWindsDownAreWoundDownToo) {
    Journal j;
    {
        Engine e({.deterministic = true, .headless = true});
        SceneObject* manager = e.CreateObject("Manager");
        e.KeepAcrossLoads(manager);
        // The kept scene goes last: a puff it leaves lands in a scene made after it.
        for (SceneObject* o : {e.CreateObject("Tool"), manager})
            o->AddComponent<Smoky>()->spawn = [&j](Smoky& s) {
                s.GetEngine().CreateObject("Puff")->AddComponent<Recorder>(j, s.Name());
            };
        e.RunFrame();
    }
    // The block has closed, so the teardown is already in the journal. The puffs are created,
    // enabled, disabled and destroyed, with no first run because no more frames come, and the
    // clock still reads 1.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"Tool:create@1", "Tool:enable@1", "Tool:disable@1",
                                                 "Tool:destroy@1", "Manager:create@1", "Manager:enable@1",
                                                 "Manager:disable@1", "Manager:destroy@1"}));
}

TEST(Lifetime, KeepingAnyObjectAcrossLoadsKeepsItsWholeTree) {
    // Keeps the root, a middle object and a leaf in turn. Leg is the telling one: it is neither
    // above nor below Arm or Hand, so it is saved only if the whole tree moves from its root.
    for (const char* kept : {"Root", "Arm", "Hand"}) {
        Engine e({.deterministic = true, .headless = true});
        Scene& level = e.CreateScene("Level");
        e.SetActiveScene(&level);
        SceneObject* root = e.CreateObject("Root");
        SceneObject* arm = e.CreateObject("Arm", root);
        SceneObject* hand = e.CreateObject("Hand", arm);
        SceneObject* leg = e.CreateObject("Leg", root);
        e.KeepAcrossLoads(e.FindByName(kept));
        e.UnloadScene(level);
        e.RunFrame();
        for (SceneObject* o : {root, arm, hand, leg}) {
            EXPECT_EQ(ObjectRef(o).Get(), o) << kept;
            EXPECT_EQ(e.FindByName(o->Name()), o) << kept;
            EXPECT_EQ(o->GetScene(), &e.PersistentScene()) << kept << " / " << o->Name();
        }
    }
}

TEST(Lifetime, UnloadedScenesLeaveLookupsAtOnceAndMemoryAtFrameEnd) {
    Engine e({.deterministic = true, .headless = true});
    Scene& level = e.CreateScene("Level");
    const uint32_t id = level.Id();
    e.CreateObjectIn(level, "Prop");
    // Level is still loaded and counted here, so the figure after its release is held - 1.
    const size_t held = e.HeldSceneCount();
    e.UnloadScene(level);
    EXPECT_EQ(e.FindScene(id), nullptr);
    EXPECT_EQ(e.FindSceneByName("Level"), nullptr);
    const std::vector<Scene*> loaded = e.Scenes();
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), &level), 0);
    EXPECT_EQ(e.FindByName("Prop", true), nullptr);
    e.RunFrame();
    EXPECT_EQ(e.HeldSceneCount(), held - 1);
    for (int i = 0; i < 3; ++i) { // a level a frame: memory stays flat
        Scene& next = e.CreateScene("Level");
        e.CreateObjectIn(next, "Prop");
        e.UnloadScene(next);
        e.RunFrame();
    }
    EXPECT_EQ(e.HeldSceneCount(), held - 1);
}

TEST(Lifetime, TheKeptSceneNeverBecomesTheActiveOne) {
    for (bool otherScene : {false, true}) {
        Engine e({.deterministic = true, .headless = true});
        e.KeepAcrossLoads(e.CreateObject("Manager"));
        // With false, the kept scene is the only other one when Level goes, so the engine must
        // come up with a plain active scene rather than fall back on the kept one. With true, the
        // starting scene is still there to take over.
        if (!otherScene) e.UnloadScene(*e.ActiveScene());
        Scene& level = e.CreateScene("Level");
        e.SetActiveScene(&level);
        e.UnloadScene(level);
        EXPECT_NE(e.ActiveScene(), &e.PersistentScene()) << otherScene;
        SceneObject* o = e.CreateObject("Prop");
        EXPECT_FALSE(o->GetScene()->IsPersistent()) << otherScene;
        EXPECT_TRUE(o->GetScene()->IsLoaded()) << otherScene;
        e.RunFrame();
        // Had Prop landed in the kept scene, it would still be found after this unload, as Manager
        // is.
        e.UnloadScene(*o->GetScene());
        e.RunFrame();
        EXPECT_EQ(e.FindByName("Prop"), nullptr) << otherScene << ": survived a load";
        EXPECT_NE(e.FindByName("Manager"), nullptr) << otherScene;
    }
}

TEST(Lifetime, AnObjectMovedUnderADestroyedOneGoesWithIt) {
    using Watched = SceneObject*;
    struct Case {
        const char* what;
        // Destroys p and returns the object to watch, which carries a recorder "w".
        std::function<Watched(Engine&, Journal&, SceneObject& p, SceneObject& kid, SceneObject& o)> act;
        bool survives;
    };
    // Moving under a destroyed parent does not destroy O on the spot. O goes when the frame ends,
    // if it is still under that parent, which is why moving out again in time rescues it.
    const std::vector<Case> cases = {
        {"moved under it",
         [](Engine& e, Journal&, SceneObject& p, SceneObject&, SceneObject& o) {
             e.Destroy(&p);
             o.GetTransform().SetParent(&p.GetTransform());
             return &o;
         },
         false},
        {"moved under its child",
         [](Engine& e, Journal&, SceneObject& p, SceneObject& kid, SceneObject& o) {
             e.Destroy(&p);
             o.GetTransform().SetParent(&kid.GetTransform());
             return &o;
         },
         false},
        {"moved under it and out again",
         [](Engine& e, Journal&, SceneObject& p, SceneObject&, SceneObject& o) {
             e.Destroy(&p);
             o.GetTransform().SetParent(&p.GetTransform());
             o.GetTransform().SetParent(nullptr);
             return &o;
         },
         true},
        {"made as its child after it went",
         [](Engine& e, Journal& j, SceneObject& p, SceneObject&, SceneObject&) {
             e.Destroy(&p);
             // Unlike an object moved there, one created with a destroyed parent outlives the
             // frame.
             SceneObject* late = e.CreateObject("Late", &p);
             late->AddComponent<Recorder>(j, "w");
             return late;
         },
         true},
    };
    for (const auto& c : cases) {
        Journal j;
        Engine e({.deterministic = true, .headless = true});
        SceneObject* p = e.CreateObject("P");
        SceneObject* kid = e.CreateObject("K", p);
        SceneObject* o = e.CreateObject("O");
        o->AddComponent<Recorder>(j, "w");
        // A handle rather than the raw pointer, since in the rows that do not survive the object
        // is gone after RunFrame.
        ObjectRef watched(c.act(e, j, *p, *kid, *o));
        e.RunFrame();
        EXPECT_EQ(bool(watched), c.survives) << c.what;
        // The act comes before frame 1, so a destroy done on the spot would be stamped 0;
        // w:destroy@1 shows that it waited for the frame. In the last row O has the same tag but
        // lives on, so it adds no destroy line either.
        EXPECT_EQ(j.Has("w:destroy@1"), !c.survives) << c.what; // at the end of the frame
        if (c.survives) {
            EXPECT_EQ(e.FindByName(watched->Name()), watched.Get()) << c.what;
        }
    }
}
