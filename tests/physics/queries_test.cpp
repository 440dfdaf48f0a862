/*
 * Exercises the spatial queries of PhysicsWorld: nearest and all-hits ray casts, sphere sweeps and
 * sphere overlaps. The fixture puts three balls on the +Z axis, each with its z as user data, and
 * the tests compare hits as id lists, so one check covers both membership and order. Expected
 * distances are ball centre minus ball radius, less the moving sphere's radius for sweeps. No test
 * here calls Step, so the queries have to see added, moved, relayered, disabled and rescaled
 * colliders straight away. Mesh, hull and capsule shapes get a world of their own.
 */
#include "PhysicsTestUtil.h"
#include "engine/geom/MeshData.h"
#include <gtest/gtest.h>
#include <limits>

namespace wag {
namespace {

using test::Ball;
using test::Box;

// Keeps the order of the hits, so comparing with a literal list checks sorting too.
std::vector<uint32_t> Ids(const std::vector<RayHit>& hits) {
    std::vector<uint32_t> out;
    for (const RayHit& h : hits)
        out.push_back(h.id.value);
    return out;
}

// Three unit spheres along +Z at 2, 5 and 9, added farthest first so Bullet's own order is not ours.
class Queries : public ::testing::Test {
protected:
    void SetUp() override {
        ColliderDesc d = Ball({0, 0, 9}, 0.5f);
        d.userData = 9;
        far = world.AddCollider(d);
        // Assigning a fresh description replaces the old userData, so it has to be set again for
        // each ball.
        d = Ball({0, 0, 2}, 0.5f);
        d.userData = 2;
        near = world.AddCollider(d);
        d = Ball({0, 0, 5}, 0.5f);
        d.userData = 5;
        mid = world.AddCollider(d);
    }
    PhysicsWorld world;
    ColliderId far, near, mid;
};

TEST_F(Queries, RayCastFindsNearestAndAllHitsSorted) {
    auto first = world.RayCast({0, 0, 0}, {0, 0, 2}, 100); // direction need not be unit
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, near);
    EXPECT_EQ(first->userData, 2u);
    // Centre 2 minus radius 0.5 gives 1.5 in world units; counted in multiples of the length-2
    // direction it would be 0.75.
    EXPECT_NEAR(first->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(first->point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(first->normal.z, -1.0f, 1e-3f);

    auto all = world.RayCastAll({0, 0, 0}, {0, 0, 1}, 100);
    EXPECT_EQ(Ids(all), (std::vector<uint32_t>{near.value, mid.value, far.value}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NEAR(all[1].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(all[2].distance, 8.5f, 1e-3f);

    // Length 6 reaches the middle ball's surface at 4.5 but not the far one's at 8.5.
    EXPECT_EQ(Ids(world.RayCastAll({0, 0, 0}, {0, 0, 1}, 6)), (std::vector<uint32_t>{near.value, mid.value}));
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, -1}, 100));
    // A ray starting inside a shape does not hit it.
    EXPECT_EQ(Ids(world.RayCastAll({0, 0, 2}, {0, 0, 1}, 100)),
              (std::vector<uint32_t>{mid.value, far.value}));
    // A zero vector has no direction to normalize, and the expected answer is a miss.
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 0}, 100));
}

TEST_F(Queries, SphereCastReturnsEveryHitInDistanceOrder) {
    // Off the axis but within reach of a 0.2 sphere: an all-hits sweep must not drop it behind `near`.
    const ColliderId side = world.AddCollider(Ball({0.6f, 0, 3.5f}, 0.5f));
    auto hits = world.SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, std::numeric_limits<float>::infinity());
    // The side ball is touched once the centres are 0.5 + 0.2 = 0.7 apart. With 0.6 of that
    // sideways, sqrt(0.49 - 0.36) = 0.36 is left along z, so the distance is about 3.14, between
    // 1.3 and 4.3.
    EXPECT_EQ(Ids(hits), (std::vector<uint32_t>{near.value, side.value, mid.value, far.value}));
    ASSERT_EQ(hits.size(), 4u);
    // Distance is the travel of the sphere's centre, 2 - 0.5 - 0.2 = 1.3, whereas the hit point
    // lies on the ball's surface at z = 1.5.
    EXPECT_NEAR(hits[0].distance, 1.3f, 1e-2f);
    EXPECT_NEAR(hits[2].distance, 4.3f, 1e-2f);
    EXPECT_NEAR(hits[3].distance, 8.3f, 1e-2f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-2f);
    EXPECT_NEAR(hits[0].point.z, 1.5f, 1e-2f);
}

TEST_F(Queries, SphereCastStartingInsideReportsDistanceZeroFirst) {
    // The start is 0.1 from the centre of `near`, well within the combined radius of 0.7. Unlike a
    // ray, a sweep reports the shape it starts in.
    auto hits = world.SphereCastAll({0, 0, 2.1f}, 0.2f, {0, 0, 1}, 100);
    EXPECT_EQ(Ids(hits), (std::vector<uint32_t>{near.value, mid.value, far.value}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].distance, 0.0f);
    // The start lies just beyond the centre of `near`, so an outward surface normal would be +Z.
    // The expected normal is the reversed sweep direction instead.
    EXPECT_EQ(hits[0].normal, glm::vec3(0, 0, -1));
    EXPECT_NEAR(hits[1].distance, 2.2f, 1e-2f);
    // With no length at all only what it starts in counts.
    EXPECT_EQ(Ids(world.SphereCastAll({0, 0, 2.1f}, 0.2f, {0, 0, 1}, 0)),
              (std::vector<uint32_t>{near.value}));
}

TEST_F(Queries, LayerMasksTriggersAndDisabledCollidersFilterHits) {
    // It spans z 0.65 to 1.15, clear of the 0.1 start sphere at the origin and of the surface of
    // `near` at 1.5, so no cast begins inside it.
    ColliderDesc d = Ball({0, 0, 0.9f}, 0.25f); // a trigger in front of everything
    d.isTrigger = true;
    d.layer = 3;
    const ColliderId trigger = world.AddCollider(d);
    // Only `mid` moves; `near` and `far` keep the default layer 0 that the mask cases rely on.
    world.SetLayer(mid, 5);

    struct Case {
        const char* name;
        uint32_t mask;
        bool hitTriggers;
        std::vector<uint32_t> expected;
    };
    const std::vector<Case> cases = {
        {"everything", kAllLayers, true, {trigger.value, near.value, mid.value, far.value}},
        {"no triggers", kAllLayers, false, {near.value, mid.value, far.value}},
        {"layer 0 only", 1u << 0, true, {near.value, far.value}},
        {"layers 3 and 5", (1u << 3) | (1u << 5), true, {trigger.value, mid.value}},
        {"layers 3 and 5, no triggers", (1u << 3) | (1u << 5), false, {mid.value}},
        {"empty mask", 0u, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(world.RayCastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.hitTriggers)), c.expected);
        EXPECT_EQ(Ids(world.SphereCastAll({0, 0, 0}, 0.1f, {0, 0, 1}, 100, c.mask, c.hitTriggers)),
                  c.expected);
        auto first = world.RayCast({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.hitTriggers);
        // Zero stands for no hit on both sides of the comparison. Otherwise the single cast has to
        // agree with the head of the sorted list.
        EXPECT_EQ(first ? first->id.value : 0u, c.expected.empty() ? 0u : c.expected.front());
    }

    world.SetEnabled(near, false);
    EXPECT_EQ(Ids(world.RayCastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, false)),
              (std::vector<uint32_t>{mid.value, far.value}));
    // The query sits at the centre of the disabled ball and no other collider comes near it, so an
    // empty result proves overlaps skip disabled colliders as well.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 2}, 0.1f).empty());
}

TEST_F(Queries, TeleportIsSeenBeforeTheNextStep) {
    // The farthest ball now has its surface at 1 - 0.5 = 0.5, ahead of `near` at 1.5; a stale pose
    // would return `near`.
    world.SetPose(far, {0, 0, 1}, glm::quat(1, 0, 0, 0));
    auto first = world.RayCast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, far);
    EXPECT_NEAR(first->distance, 0.5f, 1e-3f);
}

TEST_F(Queries, OverlapSphereListsTouchingCollidersById) {
    // The facing surfaces are at z = 2.5 and 4.5, each 1 away from the query centre, so radius 1.2
    // touches both balls and 0.9 touches neither.
    EXPECT_EQ(world.OverlapSphere({0, 0, 3.5f}, 1.2f), (std::vector<ColliderId>{near, mid}));
    EXPECT_EQ(world.OverlapSphere({0, 0, 3.5f}, 0.9f), (std::vector<ColliderId>{}));
    // Same reach as the first query, but the mask holds only layer 1 and both balls are on layer
    // 0.
    EXPECT_EQ(world.OverlapSphere({0, 0, 3.5f}, 1.2f, 1u << 1), (std::vector<ColliderId>{}));
}

TEST(QueryShapes, MeshHullCapsuleAndScaleAreHitWhereTheyAre) {
    PhysicsWorld world;
    auto quad = std::make_shared<MeshData>();
    quad->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // This winding makes both triangles face +Y, towards the ray that comes from above.
    quad->indices = {0, 2, 1, 0, 3, 2};
    ColliderDesc plane;
    plane.shape = ShapeDesc::Mesh(quad);
    // Stretches the quad from -1..1 to -3..3, so the ray at x = z = 2.5 hits only if the scale is
    // applied.
    plane.shape.scale = {3, 1, 3};
    const ColliderId floor = world.AddCollider(plane);

    ColliderDesc hull;
    hull.shape = ShapeDesc::Hull({{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {0, 0, 1}});
    hull.shape.scale = {0.5f, 0.5f, 0.5f};
    hull.pose.position = {2.5f, 2, 0};
    const ColliderId pyramid = world.AddCollider(hull);

    ColliderDesc capsule;
    capsule.shape = ShapeDesc::Capsule(0.25f, 2.0f); // tip to tip
    capsule.shape.center = {0, 1, 0};
    capsule.pose.position = {-2.5f, 0, 0};
    const ColliderId pole = world.AddCollider(capsule);

    auto down = world.RayCastAll({2.5f, 10, 2.5f}, {0, -1, 0}, 100); // only the scaled quad reaches here
    ASSERT_EQ(Ids(down), (std::vector<uint32_t>{floor.value}));
    EXPECT_NEAR(down[0].distance, 10.0f, 1e-3f);
    EXPECT_NEAR(down[0].normal.y, 1.0f, 1e-3f);

    auto atHull = world.RayCast({2.5f, 2, -5}, {0, 0, 1}, 100);
    ASSERT_TRUE(atHull);
    EXPECT_EQ(atHull->id, pyramid);
    EXPECT_NEAR(atHull->distance, 4.5f, 0.02f); // base at z = -0.5, margin 0.01

    auto atTip = world.RayCast({-2.5f, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(atTip);
    EXPECT_EQ(atTip->id, pole);
    EXPECT_NEAR(atTip->distance, 8.0f, 1e-3f); // center offset lifts the capsule to 0..2

    // The scale applies to the center offset as well: the centre goes from 1 to 2 and the top to
    // 4. If only the height doubled, the top would be at 3 and the distance 7.
    world.SetScale(pole, {1, 2, 1});
    atTip = world.RayCast({-2.5f, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(atTip);
    EXPECT_NEAR(atTip->distance, 6.0f, 1e-3f); // 4 tall now, centered at y = 2
}

} // namespace
} // namespace wag
