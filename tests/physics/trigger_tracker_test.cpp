#include "engine/physics/TriggerTracker.h"
#include <gtest/gtest.h>

namespace wag {
namespace {

using Kind = TriggerEventKind;
using Side = TriggerTracker::Side;

Side T(uint32_t id) {
    return {ColliderId{id}, id * 10, true};
}
Side C(uint32_t id) {
    return {ColliderId{id}, id * 10, false};
}

struct Ev {
    Kind kind;
    uint32_t trigger, other;
    bool operator==(const Ev&) const = default;
};

std::vector<Ev> Plain(const std::vector<TriggerEvent>& events) {
    std::vector<Ev> out;
    for (const TriggerEvent& e : events) {
        EXPECT_EQ(e.triggerUserData, e.triggerId.value * 10);
        EXPECT_EQ(e.otherUserData, e.otherId.value * 10);
        out.push_back({e.kind, e.triggerId.value, e.otherId.value});
    }
    return out;
}

void StepWith(TriggerTracker& t, std::vector<std::pair<Side, Side>> pairs) {
    t.BeginStep();
    for (auto& [a, b] : pairs)
        t.AddOverlap(a, b);
    t.EndStep();
}

TEST(TriggerTracker, SidesAreOrderedAndEventsSortedByIds) {
    TriggerTracker t;
    // Reported in a scrambled order, with the trigger on either side, a duplicate, a non-trigger pair
    // (ignored) and a trigger-trigger pair (led by the lower id).
    StepWith(t, {{C(9), T(4)}, {T(2), C(7)}, {T(8), T(3)}, {T(4), C(9)}, {C(1), C(5)}, {T(2), C(3)}});
    EXPECT_EQ(Plain(t.Take()),
              (std::vector<Ev>{
                  {Kind::Enter, 2, 3}, {Kind::Enter, 2, 7}, {Kind::Enter, 3, 8}, {Kind::Enter, 4, 9}}));
    StepWith(t, {{T(2), C(7)}, {T(3), T(8)}, {T(4), C(6)}});
    EXPECT_EQ(Plain(t.Take()), (std::vector<Ev>{{Kind::Exit, 2, 3},
                                                {Kind::Stay, 2, 7},
                                                {Kind::Stay, 3, 8},
                                                {Kind::Enter, 4, 6},
                                                {Kind::Exit, 4, 9}}));
}

TEST(TriggerTracker, DropQueuesExitsAtOnceAndForgetsThePairs) {
    TriggerTracker t;
    StepWith(t, {{T(1), C(5)}, {T(2), C(5)}, {T(2), C(6)}});
    t.Take();
    t.Drop(ColliderId{5});
    EXPECT_EQ(Plain(t.Take()), (std::vector<Ev>{{Kind::Exit, 1, 5}, {Kind::Exit, 2, 5}}));
    EXPECT_EQ(t.OpenPairCount(), 1u);
    // The dropped side is gone from this step on: no second exit, the other pair stays.
    StepWith(t, {{T(2), C(6)}});
    EXPECT_EQ(Plain(t.Take()), (std::vector<Ev>{{Kind::Stay, 2, 6}}));
    // Dropped events come before the following step's own.
    t.Drop(ColliderId{2});
    StepWith(t, {{T(1), C(6)}});
    EXPECT_EQ(Plain(t.Take()), (std::vector<Ev>{{Kind::Exit, 2, 6}, {Kind::Enter, 1, 6}}));
}

} // namespace
} // namespace wag
