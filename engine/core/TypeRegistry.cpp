#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <typeindex>

namespace wag {
namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
    // Kept apart from byType: no object's own type is one of these, so Component::Type() never sees them.
    std::map<std::type_index, std::unique_ptr<ComponentType>> baseOnly;
};
Tables& T() {
    static Tables t;
    return t;
}

const ComponentType* FindBase(std::type_index type) {
    auto& t = T();
    if (auto it = t.baseOnly.find(type); it != t.baseOnly.end()) return it->second.get();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}
} // namespace

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    // Base<B>() is checked to be a proper base at compile time, so this walk climbs and ends.
    for (std::type_index b : bases)
        if (const ComponentType* base = FindBase(b))
            if (const FieldInfo* f = base->FindField(field)) return f;
    return nullptr;
}

const Component& ComponentType::Prototype() const {
    if (!m_prototype) m_prototype = make();
    return *m_prototype;
}

void ComponentType::Reset(std::function<std::unique_ptr<Component>()> maker) {
    make = std::move(maker);
    fields.clear();
    bases.clear();
    operations.clear();
    m_prototype.reset();
}

ComponentType& TypeRegistry::RegisterType(std::string name, std::function<std::unique_ptr<Component>()> make,
                                          const std::type_info& info) {
    auto& t = T();
    auto it = t.byName.find(name);
    if (it != t.byName.end()) {
        // A type that held the name before lets go of it: the record's fields and bases are the new
        // type's, and a base walk only ever climbs from the one type that registered it.
        std::erase_if(t.byType, [&](const auto& entry) { return entry.second == it->second.get(); });
        it->second->Reset(std::move(make));
        t.byType[std::type_index(info)] = it->second.get();
        return *it->second;
    }
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->make = std::move(make);
    ComponentType& ref = *type;
    t.byName.emplace(std::move(name), std::move(type));
    t.byType[std::type_index(info)] = &ref;
    return ref;
}

ComponentType& TypeRegistry::RegisterBaseType(const std::type_info& info) {
    auto& slot = T().baseOnly[std::type_index(info)];
    if (!slot) slot = std::make_unique<ComponentType>();
    slot->Reset(nullptr);
    return *slot;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    auto& t = T();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::FindByTypeInfo(const std::type_info& info) {
    auto& t = T();
    auto it = t.byType.find(std::type_index(info));
    return it == t.byType.end() ? nullptr : it->second;
}

} // namespace wag
