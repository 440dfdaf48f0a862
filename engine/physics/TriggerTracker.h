#pragma once
// Turns each step's set of overlapping trigger pairs into enter / stay / exit events by comparing it
// with the previous step's set. Pure bookkeeping: the world feeds it confirmed overlaps.
#include "engine/physics/PhysicsTypes.h"
#include <vector>

namespace wag {

class TriggerTracker {
public:
    struct Side {
        ColliderId id;
        uint64_t userData = 0;
        bool isTrigger = false;
    };

    // Between BeginStep and EndStep the world reports each overlapping pair once (duplicates are folded).
    void BeginStep();
    void AddOverlap(const Side& a, const Side& b);
    void EndStep();

    // A removed or disabled collider: its open pairs exit now, ahead of the next step's events.
    void Drop(ColliderId id);

    std::vector<TriggerEvent> Take();
    size_t OpenPairCount() const { return m_previous.size(); }

private:
    struct Pair {
        uint64_t key = 0; // trigger id in the high half, other id in the low half
        uint64_t triggerUserData = 0;
        uint64_t otherUserData = 0;
    };
    static TriggerEvent MakeEvent(TriggerEventKind kind, const Pair& p);

    std::vector<Pair> m_previous; // sorted by key
    std::vector<Pair> m_current;
    std::vector<TriggerEvent> m_events;
};

} // namespace wag
