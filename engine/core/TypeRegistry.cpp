#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <typeindex>

namespace wag {
namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};
Tables& T() {
    static Tables t;
    return t;
}
} // namespace

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const Component& ComponentType::Prototype() const {
    if (!m_prototype) m_prototype = make();
    return *m_prototype;
}

ComponentType& TypeRegistry::RegisterType(std::string name, std::function<std::unique_ptr<Component>()> make,
                                          const std::type_info& info) {
    auto& t = T();
    auto it = t.byName.find(name);
    if (it != t.byName.end()) {
        // Registering again (tests, a second boot) starts the type afresh.
        it->second->fields.clear();
        it->second->operations.clear();
        it->second->make = std::move(make);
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
