// Object tweens through the engine's tween service: completion, kills, clocks, dead targets, turns.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace wag;

namespace {

struct World {
    Engine e{{.deterministic = true, .headless = true}};
    SceneObject* Make(const char* name) { return e.CreateObject(name); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            e.RunFrame();
    }
    size_t Active() { return e.Service<TweenSystem>().Runner().ActiveCount(); }
};

// A value another module would own (a light's intensity).
class Lamp : public Component {
public:
    float intensity = 0.0f;
};

} // namespace

TEST(Tweens, MoveWaitsItsDelayThenEndsExactlyWithOneCompletion) {
    World w;
    Transform& t = w.Make("tool")->GetTransform();
    t.SetPosition({1, 1, 1});
    int done = 0;
    Tweens::Move(t, {0.3f, -2.7f, 5.1f}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.25f).OnComplete([&] {
        ++done;
    });
    w.Frames(14); // 14/60 s < 0.25 s delay
    EXPECT_EQ(t.Position(), glm::vec3(1, 1, 1));
    w.Frames(10);
    EXPECT_NE(t.Position(), glm::vec3(1, 1, 1));
    EXPECT_EQ(done, 0);
    w.Frames(40);
    EXPECT_EQ(t.Position(), glm::vec3(0.3f, -2.7f, 5.1f));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.Active(), 0u);
}

TEST(Tweens, KillByHandleOrObjectWithAndWithoutCompleting) {
    struct Case {
        const char* name;
        bool byObject;
        bool complete;
    };
    for (Case c : {Case{"handle", false, false}, Case{"handle, complete", false, true},
                   Case{"object", true, false}, Case{"object, complete", true, true}}) {
        SCOPED_TRACE(c.name);
        World w;
        SceneObject* a = w.Make("a");
        SceneObject* b = w.Make("b");
        auto* lamp = a->AddComponent<Lamp>();
        int doneA = 0, doneB = 0;
        TweenHandle move =
            Tweens::MoveX(a->GetTransform(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
        // Owned by a's component: killing a's tweens ends it too.
        Tweens::Value(
            0.0f, 5.0f, 1.0f, [lamp](float v) { lamp->intensity = v; }, lamp);
        Tweens::MoveX(b->GetTransform(), 10.0f, 1.0f).OnComplete([&] { ++doneB; });
        w.Frames(6);
        float x = a->GetTransform().Position().x;
        EXPECT_GT(x, 0.0f);
        if (c.byObject) {
            EXPECT_EQ(Tweens::Kill(*a, c.complete), 2);
        } else {
            EXPECT_TRUE(move.Kill(c.complete));
        }
        EXPECT_FALSE(move.IsActive());
        EXPECT_EQ(doneA, c.complete ? 1 : 0);
        EXPECT_FLOAT_EQ(a->GetTransform().Position().x, c.complete ? 10.0f : x);
        float lampAtKill = lamp->intensity;
        if (c.byObject && c.complete) {
            EXPECT_FLOAT_EQ(lampAtKill, 5.0f);
        }
        w.Frames(70);
        EXPECT_EQ(doneA, c.complete ? 1 : 0);
        EXPECT_FLOAT_EQ(a->GetTransform().Position().x, c.complete ? 10.0f : x);
        EXPECT_FLOAT_EQ(lamp->intensity, c.byObject ? lampAtKill : 5.0f);
        EXPECT_EQ(doneB, 1);
        EXPECT_FALSE(move.Kill());
    }
}

TEST(Tweens, RealTimeTweenRunsWhileTheGameIsPaused) {
    World w;
    Transform& game = w.Make("game")->GetTransform();
    Transform& real = w.Make("real")->GetTransform();
    Tweens::MoveY(game, 1.0f, 0.5f);
    Tweens::MoveY(real, 1.0f, 0.5f).SetRealTime();
    w.e.GetClock().timeScale = 0.0;
    w.Frames(40);
    EXPECT_EQ(game.Position().y, 0.0f);
    EXPECT_EQ(real.Position().y, 1.0f);
    w.e.GetClock().timeScale = 1.0;
    w.Frames(40);
    EXPECT_EQ(game.Position().y, 1.0f);
}

TEST(Tweens, DestroyedTargetEndsItsTweensQuietly) {
    World w;
    SceneObject* pet = w.Make("pet");
    SceneObject* lampObject = w.Make("lamp");
    auto* lamp = lampObject->AddComponent<Lamp>();
    int done = 0, sets = 0;
    Tweens::Scale(pet->GetTransform(), 2.0f, 0.5f).OnComplete([&] { ++done; });
    Tweens::Float([lamp] { return lamp->intensity; }, [lamp, &sets](float v) { lamp->intensity = v, ++sets; },
                  1.0f, 0.5f, lamp)
        .OnComplete([&] { ++done; });
    w.Frames(5);
    int setsBefore = sets;
    EXPECT_GT(setsBefore, 0);
    w.e.Destroy(pet);
    w.e.Destroy(lampObject);
    w.Frames(40); // the freed objects must not be touched (ASan)
    EXPECT_EQ(done, 0);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(w.Active(), 0u);
}

TEST(Tweens, RotateTakesTheShortWayRoundThroughZero) {
    World w;
    Transform& t = w.Make("head")->GetTransform();
    t.SetEulerAngles({0, 350, 0});
    Tweens::Rotate(t, {0, 10, 0}, 0.5f).SetEase(Ease::Linear);
    float minForwardZ = 1.0f;
    bool crossedZero = false;
    for (int i = 0; i < 40; ++i) {
        w.Frames(1);
        minForwardZ = std::min(minForwardZ, t.Forward().z);
        crossedZero |= t.Forward().x > 0.0f;
    }
    // 20 degrees the short way: never more than 10 degrees off +Z. The long way passes 180.
    EXPECT_GT(minForwardZ, 0.98f);
    EXPECT_TRUE(crossedZero);
    EXPECT_NEAR(t.EulerAngles().y, 10.0f, 1e-3f);
}

namespace {

// A tool that swings a camera it does not own and keeps its landings on itself, as game tools do.
class Swinger : public Component {
public:
    int* landings = nullptr;
    int landed = 0;
    TweenHandle Swing(Transform& camera, bool oneCall, float delay) {
        TweenHandle h = Tweens::MoveX(camera, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(delay);
        auto land = [this] {
            ++landed; // touches the tool: a use-after-free if it ran after the tool was freed
            ++*landings;
        };
        return oneCall ? h.OnComplete(this, land) : h.SetOwner(this).OnComplete(land);
    }
};

} // namespace

TEST(Tweens, TweenOfAnObjectItDoesNotOwnEndsQuietlyWithItsOwner) {
    enum class End { Component, Object, Parent, Kill, KillComplete };
    struct Case {
        const char* name;
        End end;
        bool oneCall; // OnComplete(owner, fn) rather than SetOwner then OnComplete
        float delay;  // still waiting when the owner goes
    };
    const Case cases[] = {
        {"component destroyed", End::Component, false, 0.0f},
        {"component destroyed, one call", End::Component, true, 0.0f},
        {"object destroyed", End::Object, true, 0.0f},
        {"parent destroyed", End::Parent, false, 0.0f},
        {"destroyed during the delay", End::Object, true, 0.5f},
        {"owner's object killed", End::Kill, false, 0.0f},
        {"owner's object killed, completing", End::KillComplete, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Transform& camera = w.Make("camera")->GetTransform();
        SceneObject* rig = w.Make("rig");
        SceneObject* toolObject = w.e.CreateObject("tool", rig);
        auto* tool = toolObject->AddComponent<Swinger>();
        int landings = 0, zooms = 0;
        tool->landings = &landings;
        TweenHandle swing = tool->Swing(camera, c.oneCall, c.delay);
        // Someone else's tween on the same camera is no business of the tool's.
        Tweens::Scale(camera, 2.0f, 1.0f).OnComplete([&] { ++zooms; });
        w.Frames(15);
        const float x = camera.Position().x;
        EXPECT_EQ(x > 0.0f, c.delay == 0.0f);
        switch (c.end) {
        case End::Component:
            w.e.Destroy(tool);
            break;
        case End::Object:
            w.e.Destroy(toolObject);
            break;
        case End::Parent:
            w.e.Destroy(rig);
            break;
        case End::Kill:
            EXPECT_EQ(Tweens::Kill(*toolObject), 1);
            break;
        case End::KillComplete:
            EXPECT_EQ(Tweens::Kill(*toolObject, true), 1);
            break;
        }
        const bool completed = c.end == End::KillComplete;
        if (completed) {
            EXPECT_EQ(tool->landed, 1);
        }
        w.Frames(80); // the tool is freed at the end of the first of these frames (ASan)
        EXPECT_EQ(landings, completed ? 1 : 0);
        EXPECT_FLOAT_EQ(camera.Position().x, completed ? 10.0f : x);
        EXPECT_FALSE(swing.IsActive());
        EXPECT_EQ(zooms, 1);
        EXPECT_EQ(camera.LocalScale(), glm::vec3(2.0f));
        EXPECT_EQ(w.Active(), 0u);
    }
}

TEST(Tweens, OwnedTweenOfALiveOwnerCompletesOnce) {
    World w;
    Transform& camera = w.Make("camera")->GetTransform();
    auto* tool = w.Make("tool")->AddComponent<Swinger>();
    int landings = 0;
    tool->landings = &landings;
    tool->Swing(camera, true, 0.0f);
    w.Frames(70);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(tool->landed, 1);
    EXPECT_FLOAT_EQ(camera.Position().x, 10.0f);
}

// Before its first update a tween is only queued: asking about it must not start it (nor the
// frame's other new tweens), and killing it then means it never moves.
TEST(Tweens, AQueuedTweenCanBeAskedAboutOrKilledBeforeItStarts) {
    enum class Ask { IsActive, Kill, KillComplete };
    struct Case {
        const char* name;
        Ask ask;
        float x; // after the frames
        int done;
    };
    for (Case c : {Case{"asked whether active", Ask::IsActive, 10.0f, 2}, Case{"killed", Ask::Kill, 0.0f, 1},
                   Case{"killed, completing", Ask::KillComplete, 10.0f, 2}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        World w;
        Transform& t = w.Make("thing")->GetTransform();
        Transform& other = w.Make("other")->GetTransform();
        int done = 0;
        TweenHandle h = Tweens::MoveX(t, 10.0f, 0.5f).OnComplete([&] { ++done; });
        TweenHandle next = Tweens::MoveX(other, 4.0f, 0.5f);
        switch (c.ask) {
        case Ask::IsActive:
            EXPECT_TRUE(h.IsActive());
            break;
        case Ask::Kill:
            EXPECT_TRUE(h.Kill());
            break;
        case Ask::KillComplete:
            EXPECT_TRUE(h.Kill(true));
            break;
        }
        // Set-up of the others still works (it would log "already started" otherwise).
        next.SetEase(Ease::Linear).OnComplete([&] { ++done; });
        EXPECT_TRUE(next.Id()); // starts what is queued; an ended one must stay ended
        EXPECT_EQ(h.IsActive(), c.ask == Ask::IsActive);
        EXPECT_EQ(done, c.ask == Ask::KillComplete ? 1 : 0);
        w.Frames(15);
        EXPECT_NEAR(other.Position().x, 2.0f, 1e-4f); // linear: the late SetEase took
        w.Frames(20);
        EXPECT_FLOAT_EQ(t.Position().x, c.x);
        EXPECT_EQ(done, c.done);
        EXPECT_FALSE(log.HasError("SetEase"));
    }
}
