/*
 * Works as a double buffer of overlap pairs: AddOverlap fills the current list, EndStep sorts it
 * and merges it against the previous one, then the lists trade places. Events gather in one queue
 * across steps and Drop calls until Take empties it. Calls run BeginStep, AddOverlap, EndStep.
 */
#include "engine/physics/TriggerTracker.h"
#include <algorithm>

namespace wag {

void TriggerTracker::BeginStep() {
    m_current.clear();
}

void TriggerTracker::AddOverlap(const Side& a, const Side& b) {
    if (!a.isTrigger && !b.isTrigger) return;
    if (a.id == b.id) return;
    // The trigger side leads; with two triggers the lower id does, so the pair has one key.
    const bool aLeads = a.isTrigger && (!b.isTrigger || a.id < b.id);
    const Side& t = aLeads ? a : b;
    const Side& o = aLeads ? b : a;
    // Trigger 3 with other 7 gives key 0x0000000300000007, so sorting by key orders by trigger id,
    // then by other id.
    m_current.push_back({(uint64_t(t.id.value) << 32) | o.id.value, t.userData, o.userData});
}

void TriggerTracker::EndStep() {
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(m_current.begin(), m_current.end(), byKey);
    // std::unique folds neighbours only, which is why the sort comes first.
    m_current.erase(std::unique(m_current.begin(), m_current.end(),
                                [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    m_current.end());

    // Both lists are sorted, so one merge walk gives every pair's event in id order.
    size_t i = 0, j = 0;
    while (i < m_previous.size() || j < m_current.size()) {
        if (j == m_current.size() || (i < m_previous.size() && m_previous[i].key < m_current[j].key)) {
            m_events.push_back(MakeEvent(TriggerEventKind::Exit, m_previous[i++]));
        } else if (i == m_previous.size() || m_current[j].key < m_previous[i].key) {
            m_events.push_back(MakeEvent(TriggerEventKind::Enter, m_current[j++]));
        } else {
            m_events.push_back(MakeEvent(TriggerEventKind::Stay, m_current[j++]));
            ++i;
        }
    }
    // The sorted list becomes the base of the next merge, and the swap lets both buffers keep
    // their capacity.
    std::swap(m_previous, m_current);
    m_current.clear();
}

void TriggerTracker::Drop(ColliderId id) {
    auto involves = [&](const Pair& p) {
        return uint32_t(p.key >> 32) == id.value || uint32_t(p.key & 0xFFFFFFFFu) == id.value;
    };
    // Queue the exits before erasing, while the pairs still hold their user data. Pairs in
    // m_current are not searched.
    for (const Pair& p : m_previous)
        if (involves(p)) m_events.push_back(MakeEvent(TriggerEventKind::Exit, p));
    std::erase_if(m_previous, involves);
}

std::vector<TriggerEvent> TriggerTracker::Take() {
    std::vector<TriggerEvent> out;
    out.swap(m_events);
    return out;
}

TriggerEvent TriggerTracker::MakeEvent(TriggerEventKind kind, const Pair& p) {
    return {kind, ColliderId{uint32_t(p.key >> 32)}, ColliderId{uint32_t(p.key & 0xFFFFFFFFu)},
            p.triggerUserData, p.otherUserData};
}

} // namespace wag
