/*
 * Checks how parented transforms combine and how child lists behave when objects are moved or
 * destroyed. Each test builds its own headless, deterministic engine and creates its objects
 * through it, so no scene state carries over from one test to the next. Poses are set through
 * world or local setters and read back as world poses, local positions or angles, with a tolerance
 * because rotations are computed in floating point.
 */
#include "engine/core/Engine.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace wag;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    // The tolerance is absolute and applies to each component separately, not to the distance
    // between the two points.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
} // namespace

TEST(Transform, WorldPoseFollowsParent) {
    Engine e({.deterministic = true, .headless = true});
    SceneObject* p = e.CreateObject("P");
    SceneObject* c = e.CreateObject("C", p);
    p->GetTransform().SetPosition({1, 2, 3});
    p->GetTransform().SetEulerAngles({0, 90, 0});
    p->GetTransform().SetLocalScale({2, 2, 2});
    // The parent's scale applies first, then its rotation, then its position: (0,0,1) becomes
    // (0,0,2), turns into (2,0,0) and lands on (3,2,3).
    c->GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +Z into +X.
    ExpectNear(c->GetTransform().Position(), {3, 2, 3});
    ExpectNear(c->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(c->GetTransform().InverseTransformPoint({3, 2, 3}), {0, 0, 0});
}

TEST(Transform, ReparentKeepingOrNotKeepingTheWorldPose) {
    Engine e({.deterministic = true, .headless = true});
    SceneObject* p = e.CreateObject("P");
    p->GetTransform().SetPosition({10, 0, 0});
    p->GetTransform().SetEulerAngles({0, 0, 45});
    SceneObject* a = e.CreateObject("A");
    SceneObject* b = e.CreateObject("B");
    a->GetTransform().SetPosition({1, 1, 1});
    b->GetTransform().SetPosition({1, 1, 1});
    // The flag decides which pose survives: with true the world position stays (1,1,1), with false
    // the same numbers are taken as local to the parent.
    a->GetTransform().SetParent(&p->GetTransform(), true);
    b->GetTransform().SetParent(&p->GetTransform(), false);
    ExpectNear(a->GetTransform().Position(), {1, 1, 1});
    ExpectNear(b->GetTransform().LocalPosition(), {1, 1, 1});
    EXPECT_EQ(p->GetTransform().ChildCount(), 2u);
    EXPECT_EQ(e.ActiveScene()->RootObjects().size(), 1u);
    // The children were added in the order a, b, so moving b to the front pushes a from place 0 to
    // 1.
    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(p->GetTransform().Child(0), &b->GetTransform());
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 1);
    // A parent cannot become its own descendant's child.
    p->GetTransform().SetParent(&a->GetTransform());
    EXPECT_EQ(p->GetTransform().Parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
    Engine e({.deterministic = true, .headless = true});
    SceneObject* o = e.CreateObject("O");
    // The same numbers must come back, not just an equal rotation: 350 may not return as -10.
    for (glm::vec3 angles : {glm::vec3(10.824f, 90, 0), glm::vec3(18.768f, 48.504f, 0),
                             glm::vec3(30, 200, 15), glm::vec3(0, 0, 0), glm::vec3(350, 10, 5)}) {
        o->GetTransform().SetEulerAngles(angles);
        ExpectNear(o->GetTransform().EulerAngles(), angles, 2e-3f);
    }
    // Positive pitch looks down.
    o->GetTransform().SetEulerAngles({30, 0, 0});
    EXPECT_LT(o->GetTransform().Forward().y, 0);
}

TEST(Transform, DestroyedChildrenLeaveTheChildListAtOnce) {
    Engine e({.deterministic = true, .headless = true});
    SceneObject* p = e.CreateObject("P");
    Transform& t = p->GetTransform();
    std::vector<SceneObject*> kids;
    for (const char* name : {"a", "b", "c", "d"})
        kids.push_back(e.CreateObject(name, p));

    // No frame runs between this call and the checks below, so the list must already leave the
    // child out.
    e.Destroy(kids[1]);
    EXPECT_EQ(t.ChildCount(), 3u);
    EXPECT_EQ(t.Child(1), &kids[2]->GetTransform());
    EXPECT_EQ(t.Children(), (std::vector<Transform*>{&kids[0]->GetTransform(), &kids[2]->GetTransform(),
                                                     &kids[3]->GetTransform()}));
    // Sibling places count the living only, both ways.
    EXPECT_EQ(kids[2]->GetTransform().SiblingIndex(), 1);
    // The living are a, c, d; moving d to place 1 gives a, d, c, and place 3 is past the end.
    kids[3]->GetTransform().SetSiblingIndex(1);
    EXPECT_EQ(t.Child(1), &kids[3]->GetTransform());
    EXPECT_EQ(t.Child(3), nullptr);

    // The usual clearing loop ends, within the frame.
    int rounds = 0;
    // The cap of ten keeps a child that is destroyed but still counted from looping forever. The
    // count is tested first, so rounds stays at 3 when the list is empty.
    while (t.ChildCount() > 0 && rounds++ < 10) {
        ASSERT_NE(t.Child(0), nullptr) << "counted but not indexed";
        e.Destroy(&t.Child(0)->Object());
    }
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(t.Child(0), nullptr);
    EXPECT_TRUE(t.Children().empty());
    e.RunFrame();
    EXPECT_EQ(t.ChildCount(), 0u);
}
