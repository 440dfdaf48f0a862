/*
 * Pins down which trigger events PhysicsWorld raises, on which step and in what order. The tests
 * place colliders, advance by kStep and take the queued events; the fixture logs them with a step
 * number, so a whole history can be compared as one list. Changes made between steps, such as
 * disabling or removing a collider, queue exits that come out ahead of the next step's events. The
 * closing test sweeps a trigger ball past four shapes and checks the contacts rebuilt from Enter
 * and Exit against the overlap query and against distances worked out by hand.
 */
#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"
#include <gtest/gtest.h>

namespace wag {
namespace {

using test::Ball;
using test::Box;
using test::kStep;
using Kind = TriggerEventKind;

// An event reduced to plain values plus its step; the defaulted equality lets whole vectors of
// them be compared. User data is left out and has to be checked on the raw events.
struct Logged {
    int step;
    Kind kind;
    uint32_t trigger, other;
    bool operator==(const Logged&) const = default;
};

// Entries carry the step count at the time they are drained, so an exit queued between two steps
// is stamped with the later one when StepAndLog collects it.
class TriggerEvents : public ::testing::Test {
protected:
    // Steps once and appends what came out, stamped with the step number (1-based).
    void StepAndLog() {
        ++m_step;
        world.Step(kStep);
        Drain();
    }
    // Taking the events also empties the world's queue, so each one is logged once.
    void Drain() {
        for (const TriggerEvent& e : world.TakeTriggerEvents())
            log.push_back({m_step, e.kind, e.triggerId.value, e.otherId.value});
    }

    PhysicsWorld world;
    std::vector<Logged> log;
    int m_step = 0;
};

TEST_F(TriggerEvents, KinematicBoxThroughStaticVolumeEntersStaysAndExitsOnExactSteps) {
    ColliderDesc volume = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::None, true);
    volume.userData = 77;
    const ColliderId trigger = world.AddCollider(volume);
    ColliderDesc toolDesc = Box({-3, 0, 0}, {0.25f, 0.25f, 0.25f}, BodyKind::Kinematic);
    toolDesc.userData = 88;
    const ColliderId tool = world.AddCollider(toolDesc);

    // Before step k the tool moves to x = -3 + 0.1k. Faces meet at |x| = 0.75: inside for steps 23..37.
    std::vector<TriggerEvent> first;
    // Steps by hand instead of through StepAndLog, because the raw events are needed for the user
    // data checks. Step 22 puts the tool at -0.8 and step 23 at -0.7, so the edge at 0.75 is
    // missed by 0.05 and rounding cannot shift the expected steps.
    for (int k = 1; k <= 50; ++k) {
        world.SetPose(tool, {-3.0f + 0.1f * float(k), 0, 0}, glm::quat(1, 0, 0, 0));
        ++m_step;
        world.Step(kStep);
        auto events = world.TakeTriggerEvents();
        // Keeps the first batch that is not empty, which should be the lone Enter of step 23.
        if (first.empty()) first = events;
        for (const TriggerEvent& e : events)
            log.push_back({m_step, e.kind, e.triggerId.value, e.otherId.value});
    }
    // A step yields one event for the pair: Enter replaces Stay on the first step inside, and Exit
    // comes on the first step outside, at x = 0.8. That makes 1 + 14 + 1 = 16 entries.
    std::vector<Logged> expected{{23, Kind::Enter, trigger.value, tool.value}};
    for (int k = 24; k <= 37; ++k)
        expected.push_back({k, Kind::Stay, trigger.value, tool.value});
    expected.push_back({38, Kind::Exit, trigger.value, tool.value});
    EXPECT_EQ(log, expected);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].triggerUserData, 77u);
    EXPECT_EQ(first[0].otherUserData, 88u);
}

TEST_F(TriggerEvents, SwitchingOffOrRemovingEitherSideExitsAtOnce) {
    enum class Action { DisableOther, RemoveOther, DisableTrigger, RemoveTrigger };
    for (Action action :
         {Action::DisableOther, Action::RemoveOther, Action::DisableTrigger, Action::RemoveTrigger}) {
        SCOPED_TRACE(int(action));
        // Each action needs a fresh world, since a removed collider cannot be brought back for the
        // next round.
        PhysicsWorld w;
        const ColliderId trigger = w.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::None, true));
        const ColliderId body = w.AddCollider(Box({0.2f, 0, 0}, {0.2f, 0.2f, 0.2f}, BodyKind::Kinematic));
        w.Step(kStep);
        // Also drains the Enter, so the next take can hold only what the action causes.
        ASSERT_EQ(w.TakeTriggerEvents().size(), 1u);

        const bool onTrigger = action == Action::DisableTrigger || action == Action::RemoveTrigger;
        const ColliderId target = onTrigger ? trigger : body;
        if (action == Action::DisableOther || action == Action::DisableTrigger)
            w.SetEnabled(target, false);
        else
            w.RemoveCollider(target);
        // There is no Step between the change and this take, so the call itself has to queue the
        // exit.
        auto exits = w.TakeTriggerEvents();
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0].kind, Kind::Exit);
        // Both ids are still reported, even when one of them belongs to a collider that has just
        // been removed.
        EXPECT_EQ(exits[0].triggerId, trigger);
        EXPECT_EQ(exits[0].otherId, body);

        w.Step(kStep);
        EXPECT_TRUE(w.TakeTriggerEvents().empty()) << "no second exit and nothing from the missing side";
        // Only a disabled collider can return. It has to come back as Enter, not Stay, because its
        // exit has already been reported.
        if (action == Action::DisableOther || action == Action::DisableTrigger) {
            w.SetEnabled(target, true);
            w.Step(kStep);
            auto again = w.TakeTriggerEvents();
            ASSERT_EQ(again.size(), 1u);
            EXPECT_EQ(again[0].kind, Kind::Enter);
        }
    }
}

TEST_F(TriggerEvents, DynamicSphereFallsIntoVolumeOnTheStepItArrives) {
    const ColliderId trigger = world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::None, true));
    // The ball must fall 5 - 1.25 = 3.75 to touch. The factor n(n+1)/2 is 946 after 43 steps and
    // 990 after 44, and the threshold lies between them.
    const ColliderId ball = world.AddCollider(Ball({0, 5, 0}, 0.25f, BodyKind::Dynamic));
    // Bullet integrates velocity then position: after n steps y = 5 - g dt^2 n(n+1)/2. The bottom
    // (y - 0.25) passes the top face (1) during step 44; judging the pose before the step would say 45.
    for (int k = 0; k < 200; ++k)
        StepAndLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), (Logged{44, Kind::Enter, trigger.value, ball.value}));
    // A trigger has no contact response: the ball falls through and leaves once.
    ASSERT_EQ(log.back().kind, Kind::Exit);
    const int exitStep = log.back().step;
    // One entry for each step from 44 to the exit, both included: an exit on step 60 would give
    // 17. A skipped step or a doubled event breaks the count.
    EXPECT_EQ(log.size(), size_t(exitStep - 44 + 1));
    for (size_t i = 1; i + 1 < log.size(); ++i)
        EXPECT_EQ(log[i].kind, Kind::Stay);
    // Fully out below means the ball's top is under the volume's bottom face: -1 - 0.25 = -1.25.
    EXPECT_LT(world.GetPose(ball).position.y, -1.25f);
}

TEST_F(TriggerEvents, WhichPairsRaiseEvents) {
    struct Case {
        const char* name;
        BodyKind kindA;
        bool triggerA;
        BodyKind kindB;
        bool triggerB;
        bool raises;
    };
    // Each row gives body kind and trigger flag for a, then for b. The last row is the control:
    // the same overlap with no trigger must stay silent.
    const Case cases[] = {
        {"static volume, kinematic tool", BodyKind::None, true, BodyKind::Kinematic, false, true},
        {"kinematic trigger tool, static target", BodyKind::Kinematic, true, BodyKind::None, false, true},
        {"trigger without body, static target", BodyKind::None, true, BodyKind::None, false, true},
        {"dynamic trigger, static collider", BodyKind::Dynamic, true, BodyKind::None, false, true},
        {"two triggers", BodyKind::None, true, BodyKind::Kinematic, true, true},
        {"no trigger at all", BodyKind::Kinematic, false, BodyKind::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        ColliderDesc a = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, c.kindA, c.triggerA);
        // Spans x 0.3 to 0.9 against a's right face at 0.5, so the pair overlaps from the start in
        // every row.
        ColliderDesc b = Box({0.6f, 0, 0}, {0.3f, 0.3f, 0.3f}, c.kindB, c.triggerB);
        // Gravity is off so that the row with a dynamic body does not depend on a fall during the
        // step.
        a.useGravity = b.useGravity = false;
        const ColliderId ia = w.AddCollider(a);
        const ColliderId ib = w.AddCollider(b);
        w.Step(kStep);
        auto events = w.TakeTriggerEvents();
        if (!c.raises) {
            EXPECT_TRUE(events.empty());
            // The checks below index the first event, which does not exist for a silent pair.
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, Kind::Enter);
        // The trigger side leads; of two triggers, the lower id.
        EXPECT_EQ(events[0].triggerId, c.triggerA ? ia : ib);
        // With two triggers this picks a as the leading side, which was added first and has the
        // lower id.
        EXPECT_EQ(events[0].otherId, c.triggerA ? ib : ia);
    }
}

TEST_F(TriggerEvents, BoxesThatOnlyShareBoundsDoNotEnter) {
    // Rotated 45 degrees, the small box's bounds overlap the volume's, its corner stays clear.
    world.AddCollider(Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::None, true));
    const ColliderId tool =
        world.AddCollider(Box({1.15f, 1.15f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic));
    // Turned, the box reaches 0.5 * sqrt(2) = 0.707 along x and y, so its bounds start at 0.443,
    // inside the volume's 0.5. Along the diagonal the centres are 1.626 apart and the shapes need
    // only 0.5 + 0.707 = 1.207, which leaves a real gap of about 0.42.
    world.SetPose(tool, {1.15f, 1.15f, 0}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    StepAndLog();
    EXPECT_TRUE(log.empty());
    // The centres are now 1.131 apart on the diagonal, less than 1.207, so the volume's corner is
    // inside the turned box.
    world.SetPose(tool, {0.8f, 0.8f, 0}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    StepAndLog();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TriggerEvents, ManyPairsComeOutSortedAfterQueuedExits) {
    // Created so that Bullet's pair order and the id order disagree.
    const ColliderId b1 = world.AddCollider(Box({-0.5f, 0, 0}, {0.1f, 0.1f, 0.1f}, BodyKind::Kinematic));
    const ColliderId t2 = world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::None, true));
    const ColliderId b3 = world.AddCollider(Box({0.5f, 0, 0}, {0.1f, 0.1f, 0.1f}, BodyKind::Kinematic));
    const ColliderId t4 = world.AddCollider(Box({0.4f, 0, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::None, true));
    StepAndLog();
    // Ordered by trigger id, then by other id. The two triggers t2 and t4 form one pair led by the
    // lower id, and b1 ends at x = -0.4, short of t4, which starts at 0.1.
    const std::vector<Logged> entered{{1, Kind::Enter, t2.value, b1.value},
                                      {1, Kind::Enter, t2.value, b3.value},
                                      {1, Kind::Enter, t2.value, t4.value},
                                      {1, Kind::Enter, t4.value, b3.value}};
    EXPECT_EQ(log, entered);
    log.clear();
    // Queues an exit for each of the two triggers b3 was in. They are not taken until after the
    // next step, hence the stamp 2.
    world.RemoveCollider(b3);
    StepAndLog();
    // The exits come first as a group: t4 with b3 precedes t2 with b1, although sorting by id
    // alone would reverse them.
    EXPECT_EQ(log, (std::vector<Logged>{{2, Kind::Exit, t2.value, b3.value},
                                        {2, Kind::Exit, t4.value, b3.value},
                                        {2, Kind::Stay, t2.value, b1.value},
                                        {2, Kind::Stay, t2.value, t4.value}}));
}

TEST_F(TriggerEvents, ColliderMadeATriggerStartsReporting) {
    world.AddCollider(Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    const ColliderId perfume = world.AddCollider(Box({0.5f, 0, 0}, {0.2f, 0.2f, 0.2f}, BodyKind::Kinematic));
    StepAndLog();
    EXPECT_TRUE(log.empty());
    // Nothing moves here, so the flag change alone has to turn the existing overlap into an Enter
    // on the next step.
    world.SetTrigger(perfume, true);
    StepAndLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].trigger, perfume.value);
    // Losing the flag ends the pair although the boxes still overlap; the size check below allows
    // just one Exit and no further Stay.
    world.SetTrigger(perfume, false);
    StepAndLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, Kind::Exit);
}

TEST_F(TriggerEvents, BadCallsLogAndChangeNothing) {
    // Has to exist before the bad calls, so that their errors are counted.
    LogCapture capture;
    EXPECT_TRUE(world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::None, true)));
    ColliderDesc bad = Box({0, 0, 0}, {1, 1, 1});
    // Layers are bit positions in a 32-bit mask, so 31 is the highest valid one.
    bad.layer = 32;
    EXPECT_FALSE(world.AddCollider(bad));
    world.RemoveCollider(ColliderId{999});
    world.Step(0);
    // One error each for the layer out of range, the unknown id and the step of zero length; the
    // valid add logs none.
    EXPECT_EQ(capture.ErrorCount(), 3u);
    EXPECT_EQ(world.ColliderCount(), 1u);
}

} // namespace
} // namespace wag

namespace wag {
namespace {

// Distance from p to the segment a-b.
float SegmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    // Projects p onto the line as a fraction of a-b and clamps it, so points past an end measure
    // to that end. The ends must differ, or this divides zero by zero.
    const float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    return glm::length(p - (a + t * (b - a)));
}

// Only the upright box and the capsule have a simple distance formula. The tilted box and the hull
// are checked solely by agreement between events and the overlap query.
TEST(TriggerContact, EdgesAreExactAndMatchTheOverlapQuery) {
    PhysicsWorld world;
    std::vector<ColliderDesc> shapes(4);
    shapes[0] = test::Box({0, 0, 0}, {0.5f, 0.3f, 0.4f});
    shapes[1] = test::Box({2, 0.2f, 0}, {0.5f, 0.5f, 0.5f});
    shapes[1].pose.rotation = glm::angleAxis(0.6f, glm::normalize(glm::vec3(1, 1, 0)));
    shapes[2].shape = ShapeDesc::Capsule(0.2f, 1.2f);
    shapes[2].pose.position = {4, 0, 0};
    shapes[2].pose.rotation = glm::angleAxis(1.2f, glm::vec3(0, 0, 1));
    shapes[3].shape =
        ShapeDesc::Hull({{-0.4f, -0.4f, -0.4f}, {0.4f, -0.4f, -0.4f}, {0, 0.5f, 0}, {0, -0.4f, 0.5f}});
    shapes[3].pose.position = {6, 0, 0};
    std::vector<ColliderId> ids;
    for (const ColliderDesc& d : shapes)
        ids.push_back(world.AddCollider(d));
    const float r = 0.3f;
    const ColliderId probe =
        world.AddCollider(test::Ball({-1.5f, 0.15f, 0.1f}, r, BodyKind::Kinematic, true));
    // Half of the 1.2 tip-to-tip height is 0.6; taking off the cap radius 0.2 leaves 0.4 from the
    // centre to each end of the inner segment.
    const glm::vec3 axis = shapes[2].pose.rotation * glm::vec3(0, 0.4f, 0); // capsule's inner segment half

    // Carried across steps and changed only by Enter and Exit, so one missed or doubled event
    // keeps failing the comparison on later steps.
    std::vector<ColliderId> inside;
    int checked = 0;
    for (int k = 0; k < 700; ++k) {
        SCOPED_TRACE(k);
        // The probe runs from x = -1.5 to about 7.1, past the hull, which ends at 6.4 plus the
        // probe radius of 0.3.
        const glm::vec3 at{-1.5f + 0.0123f * float(k), 0.15f, 0.1f};
        world.SetPose(probe, at, glm::quat(1, 0, 0, 0));
        world.Step(test::kStep);
        for (const TriggerEvent& e : world.TakeTriggerEvents()) {
            if (e.kind == TriggerEventKind::Enter) inside.push_back(e.otherId);
            if (e.kind == TriggerEventKind::Exit) std::erase(inside, e.otherId);
        }
        // OverlapSphere lists by id, while this list grows in order of entry.
        std::sort(inside.begin(), inside.end());
        // Leaving triggers out keeps the probe, itself a trigger centred here, from finding
        // itself.
        EXPECT_EQ(world.OverlapSphere(at, r, kAllLayers, false), inside);
        auto in = [&](ColliderId id) { return std::find(inside.begin(), inside.end(), id) != inside.end(); };
        // Faces and the rounded capsule, judged away from the exact edge.
        const float boxGap = std::abs(at.x) - (0.5f + r);
        // The x distance alone is enough because y = 0.15 and z = 0.1 stay within the box's half
        // extents of 0.3 and 0.4. At k = 57, x is -0.7989 and the gap -0.0011, too close to the
        // edge to judge, so that step is skipped.
        if (std::abs(boxGap) > 0.005f) {
            EXPECT_EQ(in(ids[0]), boxGap < 0);
            ++checked;
        }
        const float capsuleGap =
            SegmentDistance(at, shapes[2].pose.position - axis, shapes[2].pose.position + axis) - (0.2f + r);
        if (std::abs(capsuleGap) > 0.005f) {
            EXPECT_EQ(in(ids[2]), capsuleGap < 0);
            ++checked;
        }
    }
    // 700 steps with two checks each give at most 1400. The lower bound leaves room for skipped
    // near-edge steps but fails if the checks hardly ever ran.
    EXPECT_GT(checked, 1300);
}

} // namespace
} // namespace wag
