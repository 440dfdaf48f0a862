#pragma once
// Weak handles. Every scene object and component owns a slot in one registry; a handle keeps the
// slot index and the generation it saw. Destroying bumps the generation at once, so handles read
// null immediately even though the memory is only released at the end of the frame.
#include <cstdint>
#include <vector>

namespace wag {

class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    uint32_t SlotIndex() const { return m_index; }
    uint32_t SlotGeneration() const { return m_generation; }
    // True once destruction was requested (the object may still be in memory until frame end).
    bool IsDestroyed() const { return m_destroyed; }

protected:
    // Makes every handle to this entity read null; memory stays until the engine deletes it.
    void Retire();

private:
    uint32_t m_index;
    uint32_t m_generation;
    bool m_destroyed = false;
};

namespace detail {
Entity* LookupEntity(uint32_t index, uint32_t generation);
}

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p && !p->IsDestroyed()) {
            m_index = p->SlotIndex();
            m_generation = p->SlotGeneration();
        }
    }
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (m_generation == 0) return nullptr;
        return static_cast<T*>(detail::LookupEntity(m_index, m_generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { m_generation = 0; }

private:
    uint32_t m_index = 0;
    uint32_t m_generation = 0; // 0 never names a live entity
};

} // namespace wag
