// Colliders, rigidbodies and trigger hooks through scene objects and frames.
#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace wag;

namespace {

using Log = std::vector<std::string>;

// Writes "kind:other@step" for each trigger hook it gets.
class TriggerLog : public Component {
public:
    // Only a reference is kept, so the log must outlive this component.
    explicit TriggerLog(Log& log) : m_log(log) {}

protected:
    void OnTriggerEnter(Component& other) override { Add("enter", other); }
    void OnTriggerStay(Component& other) override { Add("stay", other); }
    void OnTriggerExit(Component& other) override { Add("exit", other); }

private:
    void Add(const char* kind, Component& other) {
        m_log.push_back(std::string(kind) + ":" + other.Object().Name() + "@" +
                        std::to_string(GetEngine().GetClock().step));
    }
    Log& m_log;
};

// Moves its object along +X each physics step.
class Mover : public Component {
public:
    float step = 0.5f;

protected:
    // The move made in a step counts for that same step's triggers: from -3 the fourth move gives
    // x = -1, and the enter is expected at step 4.
    void OnStep() override { GetTransform().Translate({step, 0, 0}); }
};

// steps is the clock's total to reach, not a number to add: RunSteps(e, 2) followed by RunSteps(e,
// 6) runs four more. The loop watches the step count because a frame of 1/60 s is shorter than a
// step of 0.02 s, so some frames take no step.
void RunSteps(Engine& e, uint64_t steps) {
    while (e.GetClock().step < steps)
        e.RunFrame();
}

// A trigger volume and a body, each with its own TriggerLog, so a test can compare what the two
// sides hear. Members are destroyed in reverse order of declaration, which is why the logs have to
// stay above the engine.
struct Scene2 {
    Log volumeLog, bodyLog; // outlive the engine: its teardown may still tell them
    Engine e{{.deterministic = true, .headless = true}};
    SceneObject* volume = nullptr;
    SceneObject* body = nullptr;

    // A 2 m trigger box at the origin and a small kinematic ball at x.
    explicit Scene2(float x) {
        volume = e.CreateObject("Volume");
        // Fields set right after adding count: the world takes colliders at the next sync.
        auto* box = volume->AddComponent<BoxCollider>();
        box->m_IsTrigger = true;
        box->m_Size = glm::vec3(2.0f);
        volume->AddComponent<TriggerLog>(volumeLog);
        body = e.CreateObject("Body");
        body->GetTransform().SetPosition({x, 0, 0});
        body->AddComponent<SphereCollider>()->m_Radius = 0.25f;
        body->AddComponent<Rigidbody>()->m_IsKinematic = true;
        body->AddComponent<TriggerLog>(bodyLog);
    }
};

} // namespace

TEST(TriggerHooks, BodyMovingThroughAVolumeGetsEnterStayExitOnBothSides) {
    Scene2 s(-3.0f);
    s.body->AddComponent<Mover>();
    // A switched-off component on the volume's object hears nothing.
    Log quiet;
    s.volume->AddComponent<TriggerLog>(quiet)->SetEnabled(false);
    // The reach is the box's half size 1 plus the ball's radius 0.25. Step 3 puts the ball at
    // -1.5, still outside, and step 4 at -1; step 8 puts it at 1 and step 9 at 1.5, outside again.
    RunSteps(s.e, 12);
    // x = -3 + 0.5 k at step k: inside the box (reach 1.25) from step 4 to step 8.
    const Log volume = {"enter:Body@4", "stay:Body@5", "stay:Body@6",
                        "stay:Body@7",  "stay:Body@8", "exit:Body@9"};
    const Log body = {"enter:Volume@4", "stay:Volume@5", "stay:Volume@6",
                      "stay:Volume@7",  "stay:Volume@8", "exit:Volume@9"};
    EXPECT_EQ(s.volumeLog, volume);
    EXPECT_EQ(s.bodyLog, body);
    EXPECT_TRUE(quiet.empty());
}

TEST(TriggerHooks, LeavingWhileInsideGivesOneExitAndNothingMore) {
    struct Case {
        const char* name;
        std::function<void(Scene2&)> leave;
        bool bodyHearsExit; // the body's own still-running components
    };
    // Losing just the collider leaves the body's object active, so its TriggerLog still hears the
    // exit. Once the object itself is inactive or destroyed, only the volume's side is told.
    const Case cases[] = {
        {"collider switched off",
         [](Scene2& s) { s.body->GetComponent<SphereCollider>()->SetEnabled(false); }, true},
        {"collider destroyed", [](Scene2& s) { s.e.Destroy(s.body->GetComponent<SphereCollider>()); }, true},
        {"object deactivated", [](Scene2& s) { s.body->SetActive(false); }, false},
        {"object destroyed", [](Scene2& s) { s.e.Destroy(s.body); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene2 s(0.0f);
        RunSteps(s.e, 2);
        c.leave(s);
        // Left after step 2: both sides hear it at the next step, never inside the call that left.
        EXPECT_EQ(s.volumeLog, (Log{"enter:Body@1", "stay:Body@2"}));
        // Runs on to step 6, well past the exit at step 3, so that a second exit or a late stay
        // would show up in the logs.
        RunSteps(s.e, 6);
        EXPECT_EQ(s.volumeLog, (Log{"enter:Body@1", "stay:Body@2", "exit:Body@3"}));
        // bodyLog belongs to the scene, not to the body, so it can still be read in the case that
        // destroyed the object.
        Log body = {"enter:Volume@1", "stay:Volume@2"};
        if (c.bodyHearsExit) body.push_back("exit:Volume@3");
        EXPECT_EQ(s.bodyLog, body);
        // Whichever way the body left, its collider is gone from the physics world and just the
        // volume's remains.
        EXPECT_EQ(s.e.Service<PhysicsSystem>().ColliderCount(), 1u);
    }
}

TEST(TriggerHooks, ColliderSwitchedBackOnInsideEntersAgain) {
    Scene2 s(0.0f);
    RunSteps(s.e, 1);
    auto* ball = s.body->GetComponent<SphereCollider>();
    // Off and on again between two steps still counts as leaving: the pair is not carried over as
    // a stay, and step 2 reports both an exit and an enter.
    ball->SetEnabled(false);
    ball->SetEnabled(true);
    RunSteps(s.e, 2);
    // The exit waits for the next step and comes before its fresh enter.
    EXPECT_EQ(s.volumeLog, (Log{"enter:Body@1", "exit:Body@2", "enter:Body@2"}));
}

TEST(TriggerHooks, InactiveObjectGetsNoHooksUntilActivated) {
    Scene2 s(0.0f);
    s.body->SetActive(false);
    RunSteps(s.e, 3);
    EXPECT_TRUE(s.volumeLog.empty());
    EXPECT_TRUE(s.bodyLog.empty());
    s.body->SetActive(true);
    RunSteps(s.e, 4);
    // Step 4 is the first with the body active, so it brings a plain enter; nothing is made up for
    // the three steps missed.
    EXPECT_EQ(s.bodyLog, (Log{"enter:Volume@4"}));
}

TEST(PhysicsQueries, SphereCastListsObjectsNearestFirstAndHonoursLayers) {
    Engine e({.deterministic = true, .headless = true});
    auto ball = [&](const char* name, glm::vec3 at, int layer) {
        SceneObject* o = e.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<SphereCollider>()->m_Radius = 0.5f;
    };
    // Created out of order, so the sorted result can't come from creation order. The cast reaches
    // 0.3 + 0.5 = 0.8 from its axis to a ball's centre: 0.4 off is hit, 3 off is missed.
    ball("far", {0, 0, 8}, 0);
    ball("near", {0.4f, 0, 3}, 0); // off the axis but within the cast's reach
    ball("mid", {0, 0, 5}, 0);
    ball("hidden", {0, 0, 4}, 3);
    ball("aside", {3, 0, 4}, 0);
    // The mask has every bit set except bit 3, the layer of "hidden", which would otherwise come
    // between "near" and "mid".
    auto hits = Physics::SphereCastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 0.3f, 20.0f, ~(1u << 3));
    std::vector<std::string> names;
    for (const Hit& h : hits)
        names.push_back(h.object->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "mid", "far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(hits[1].collider, e.FindByName("mid")->GetComponent<Collider>());
}

TEST(PhysicsQueries, CameraRayHitsTheNearestAndSeesThisFramesMoves) {
    Engine e({.deterministic = true, .headless = true});
    SceneObject* camera = e.CreateObject("Camera");
    camera->GetTransform().SetPosition({0, 5, -10});
    camera->GetTransform().LookAt({0, 0, 0});
    auto box = [&](const char* name, glm::vec3 at) {
        SceneObject* o = e.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider>();
        return o;
    };
    box("table", {0, 0, 0});
    // The camera looks from (0, 5, -10) at the origin, and this point is exactly half-way, so the
    // paw stands in front of the table on the same ray.
    SceneObject* paw = box("paw", {0, 2.5f, -5});
    e.RunFrame();
    Ray ray{camera->GetTransform().Position(), camera->GetTransform().Forward()};
    auto hit = Physics::Raycast(ray, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, paw);
    EXPECT_NEAR(glm::length(hit->point - ray.origin), hit->distance, 1e-4f);
    // The table's centre is about 11.2 away and the paw's about 5.6, so a hit on the paw falls
    // well under this bound.
    EXPECT_LT(hit->distance, glm::length(glm::vec3(0, 5, -10)) - 0.5f);
    EXPECT_EQ(Physics::RaycastAll(ray, 100.0f).size(), 2u);
    // Moved away with no step since: the query still sees it gone.
    paw->GetTransform().SetPosition({10, 0, 0});
    hit = Physics::Raycast(ray, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "table");
}

TEST(Bodies, DynamicFallsKinematicStaysAndImpulseSetsVelocity) {
    Engine e({.deterministic = true, .headless = true});
    auto make = [&](const char* name, bool kinematic) {
        SceneObject* o = e.CreateObject(name);
        o->GetTransform().SetPosition({0, 10, 0});
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>()->m_IsKinematic = kinematic;
        return o;
    };
    SceneObject* falling = make("falling", false);
    SceneObject* held = make("held", true);
    // Both boxes are created at the same place; this one is moved aside before the first step so
    // that they never touch.
    held->GetTransform().SetPosition({5, 10, 0});
    RunSteps(e, 10);
    // Ten steps of free fall are about 0.216, which leaves the box near 9.78.
    EXPECT_LT(falling->GetTransform().Position().y, 9.9f);
    EXPECT_FLOAT_EQ(held->GetTransform().Position().y, 10.0f);

    auto* rb = falling->GetComponent<Rigidbody>();
    // Gravity and the speed gained so far are removed first, so the impulse alone sets the
    // velocity: 2 / mass 1 = 2 m/s.
    rb->m_UseGravity = false;
    rb->SetVelocity({0, 0, 0});
    rb->AddForce({2, 0, 0}, ForceMode::Impulse); // mass 1
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-4f);
    float x = falling->GetTransform().Position().x;
    // The clock already stands at 10, so this runs ten more steps: 2 m/s * 10 * 0.02 s = 0.4 m.
    RunSteps(e, 20);
    EXPECT_NEAR(falling->GetTransform().Position().x - x, 2.0f * 10 * 0.02f, 0.02f);
}

TEST(PhysicsTemplates, CollidersLoadTheirFieldsAndAMeshColliderSwitchesOff) {
    // Comes first, because the template text names its components by type.
    RegisterPhysicsTypes();
    Engine e({.deterministic = true, .headless = true});
    auto t = Templates::FromText(R"({"name": "Room", "children": [
        {"name": "Floor", "components": [{"type": "MeshCollider", "m_Primitive": "plane"}]},
        {"name": "Hole", "tag": "Hole", "position": [0, 0.5, 3],
         "components": [{"type": "BoxCollider", "m_IsTrigger": true, "m_Size": [1, 1, 0.2], "m_Center": [0, 0.5, 0]}]},
        {"name": "Bug", "position": [0, 1, 3], "components": [{"type": "SphereCollider", "m_Radius": 0.2},
                                                          {"type": "Rigidbody", "m_IsKinematic": true}]}
    ]})",
                                 "room");
    ASSERT_TRUE(t);
    SceneObject* room = Templates::Instantiate(*t);
    ASSERT_TRUE(room);
    // Straight down onto the floor, beside the hole.
    Ray down{{2, 5, 0}, {0, -1, 0}};
    auto hit = Physics::Raycast(down, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Floor");
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    // The hole's box is 0.2 deep and lifted by its centre to 0.5..1.5: a ray along Z meets it at 2.9.
    hit = Physics::Raycast(Ray{{0, 1.2f, 0}, {0, 0, 1}}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->object->CompareTag("Hole"));
    // The bug's ball has its front at z = 2.8 at height 1, nearer than the hole. At height 1.2 the
    // ray no more than grazes its top at z = 3, so the hole's face comes first. The hole is a
    // trigger, and the query reports it all the same.
    EXPECT_NEAR(hit->distance, 2.9f, 0.05f);
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 3}, 0.05f).size(), 2u); // the bug inside the hole

    room->FindChild("Floor")->GetComponent<MeshCollider>()->SetEnabled(false);
    // The same ray finds nothing now, with no frame run in between: the query takes in the
    // switched-off collider by itself. The hole spans x from -0.5 to 0.5, so it isn't under a ray
    // at x = 2.
    hit = Physics::Raycast(down, 10.0f);
    EXPECT_FALSE(hit);
    EXPECT_TRUE(room->FindChild("Bug")->GetComponent<Rigidbody>()->m_IsKinematic);
}
