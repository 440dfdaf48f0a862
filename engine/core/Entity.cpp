/*
 * Backs the weak handles with one table of slots: constructing takes a free slot or appends one,
 * and a lookup succeeds only while the handle's generation matches the slot's.
 */
#include "engine/core/Entity.h"

namespace wag {
namespace {
struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
};
// Never destroyed: entities held by other statics (type prototypes) may outlive any static here.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}
} // namespace

Entity::Entity() {
    auto& r = Reg();
    if (!r.freeList.empty()) {
        m_index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        m_index = uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[m_index].entity = this;
    m_generation = r.slots[m_index].generation;
}

Entity::~Entity() {
    Retire();
    // The index is freed only here, not on retiring, so a retired entity still in memory shares
    // its slot with nobody.
    Reg().freeList.push_back(m_index);
}

void Entity::Retire() {
    if (m_destroyed) return;
    m_destroyed = true;
    auto& slot = Reg().slots[m_index];
    slot.entity = nullptr;
    // Zero is skipped on wrap-around because an empty handle uses it.
    if (++slot.generation == 0) slot.generation = 1;
}

Entity* detail::LookupEntity(uint32_t index, uint32_t generation) {
    auto& r = Reg();
    if (index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[index];
    return s.generation == generation ? s.entity : nullptr;
}

} // namespace wag
