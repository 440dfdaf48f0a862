/*
 * Steps a bare PhysicsWorld, without engine or scene objects, and reads poses and velocities back
 * by collider id. Steps are a fixed 0.02 s, so free fall, impulses and forces can be compared with
 * numbers worked out by hand, while contacts get looser bounds. Some tests first let bodies lie
 * still for 300 steps, because a sleeping body must still react when it is pushed or loses its
 * support. The last test changes a body's kind and hands the world triangle meshes it can't take
 * as they are.
 */
#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"
#include "engine/geom/MeshData.h"
#include <gtest/gtest.h>

namespace wag {
namespace {

using test::Ball;
using test::Box;
using test::kStep;

void StepN(PhysicsWorld& w, int steps) {
    for (int i = 0; i < steps; ++i)
        w.Step(kStep);
}

TEST(Bodies, DynamicBodyFallsExactlyByTheStepRuleAndRestsOnAFloor) {
    PhysicsWorld w;
    const ColliderId ball = w.AddCollider(Ball({0, 5, 0}, 0.25f, BodyKind::Dynamic));
    // With n = 10 the sum n(n+1)/2 is 55, a fall of 9.81 * 0.0004 * 55, about 0.216. The floor is
    // added only afterwards, so no contact disturbs this part.
    StepN(w, 10);
    // Velocity first, then position: y = y0 - g dt^2 n(n+1)/2.
    EXPECT_NEAR(w.GetPose(ball).position.y, 5.0f - 9.81f * kStep * kStep * 55.0f, 1e-4f);
    EXPECT_NEAR(w.GetVelocity(ball).y, -9.81f * kStep * 10, 1e-4f);

    // The floor's top is at -0.5 + 0.5 = 0, so the ball comes to rest with its centre one radius
    // up, at 0.25.
    w.AddCollider(Box({0, -0.5f, 0}, {5, 0.5f, 5}));
    StepN(w, 200);
    EXPECT_NEAR(w.GetPose(ball).position.y, 0.25f, 0.02f);
}

TEST(Bodies, GravityForcesAndKinematicSwitch) {
    PhysicsWorld w;
    ColliderDesc d = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
    d.mass = 2.0f;
    d.useGravity = false;
    const ColliderId box = w.AddCollider(d);
    StepN(w, 5);
    EXPECT_EQ(w.GetPose(box).position, glm::vec3(0));

    w.AddForce(box, {4, 0, 0}, ForceMode::Impulse); // 4 / 2 kg = 2 m/s at once
    EXPECT_NEAR(w.GetVelocity(box).x, 2.0f, 1e-5f);
    w.AddForce(box, {100, 0, 0}, ForceMode::Force); // for one step: + 100 / 2 * 0.02 = 1 m/s
    w.Step(kStep);
    EXPECT_NEAR(w.GetVelocity(box).x, 3.0f, 1e-4f);
    w.Step(kStep);
    EXPECT_NEAR(w.GetVelocity(box).x, 3.0f, 1e-4f) << "a force lasts one step";

    w.SetVelocity(box, {0, 0, 0});
    w.SetUseGravity(box, true);
    w.Step(kStep);
    EXPECT_LT(w.GetVelocity(box).y, 0.0f);

    w.SetKinematic(box, true);
    const float y = w.GetPose(box).position.y;
    StepN(w, 10);
    EXPECT_EQ(w.GetPose(box).position.y, y);
    w.SetKinematic(box, false);
    StepN(w, 10);
    EXPECT_LT(w.GetPose(box).position.y, y);

    // The box is still falling here. Without gravity it must keep that velocity, so the change is
    // compared with zero, not the velocity itself.
    w.SetGravity({0, 0, 0});
    const glm::vec3 v = w.GetVelocity(box);
    StepN(w, 3);
    EXPECT_NEAR(glm::length(w.GetVelocity(box) - v), 0.0f, 1e-4f);
}

TEST(Bodies, LongStillKinematicPusherStillPushes) {
    PhysicsWorld w;
    w.AddCollider(Box({0, -0.5f, 0}, {10, 0.5f, 10}));
    const ColliderId crate = w.AddCollider(Box({0, 0.25f, 0}, {0.25f, 0.25f, 0.25f}, BodyKind::Dynamic));
    // Its underside is at 0.3 - 0.25 = 0.05, clear of the floor. Moving 0.05 a step, its front
    // meets the crate's side at x = -0.25 after 30 of the 40 steps.
    const ColliderId pusher = w.AddCollider(Box({-2, 0.3f, 0}, {0.25f, 0.25f, 0.25f}, BodyKind::Kinematic));
    StepN(w, 300); // both long past Bullet's sleep time
    for (int k = 1; k <= 40; ++k) {
        w.SetPose(pusher, {-2.0f + 0.05f * float(k), 0.3f, 0}, glm::quat(1, 0, 0, 0));
        w.Step(kStep);
        // A sleeping kinematic body would keep its stale zero velocity.
        EXPECT_NEAR(w.GetVelocity(pusher).x, 0.05f / kStep, 1e-2f) << "step " << k;
    }
    EXPECT_GT(w.GetPose(crate).position.x, 0.2f);
}

TEST(Bodies, BodyRestingOnARemovedOrDisabledColliderFalls) {
    for (bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "removed" : "disabled");
        PhysicsWorld w;
        const ColliderId shelf = w.AddCollider(Box({0, -0.5f, 0}, {2, 0.5f, 2}));
        const ColliderId crate = w.AddCollider(Box({0, 0.25f, 0}, {0.25f, 0.25f, 0.25f}, BodyKind::Dynamic));
        StepN(w, 300);
        if (remove)
            w.RemoveCollider(shelf);
        else
            w.SetEnabled(shelf, false);
        // Twenty steps of free fall are 9.81 * 0.0004 * 210, about 0.82, enough to take the crate
        // from 0.25 to well below zero.
        StepN(w, 20);
        EXPECT_LT(w.GetPose(crate).position.y, 0.0f);
    }
}

TEST(Bodies, StaticColliderGivenABodyFallsAndMeshStaysKinematic) {
    LogCapture capture;
    PhysicsWorld w;
    const ColliderId dirt = w.AddCollider(Box({0, 2, 0}, {0.1f, 0.1f, 0.1f}));
    StepN(w, 5);
    EXPECT_EQ(w.GetPose(dirt).position.y, 2.0f);
    w.SetBodyKind(dirt, BodyKind::Dynamic, 0.5f);
    StepN(w, 5);
    EXPECT_LT(w.GetPose(dirt).position.y, 2.0f);
    EXPECT_EQ(capture.ErrorCount(), 0u);

    auto tri = std::make_shared<MeshData>();
    tri->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    tri->indices = {0, 1, 2};
    ColliderDesc d;
    d.shape = ShapeDesc::Mesh(tri);
    d.body = BodyKind::Dynamic;
    const ColliderId mesh = w.AddCollider(d);
    // A triangle mesh asked to be dynamic is still added, but as a kinematic body and with an
    // error logged.
    EXPECT_EQ(w.GetBodyKind(mesh), BodyKind::Kinematic);
    EXPECT_TRUE(capture.HasError("triangle mesh"));

    // Index 7 points past the three positions; such a mesh is refused and the returned id tests
    // false.
    tri->indices = {0, 1, 7};
    ColliderDesc broken;
    broken.shape = ShapeDesc::Mesh(tri);
    EXPECT_FALSE(w.AddCollider(broken));
}

} // namespace
} // namespace wag
