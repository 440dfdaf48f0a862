#pragma once
// Component types by name. Each type registers its fields and named operations once, here being the
// only place that maps names in template files to members:
//
//   TypeRegistry::Register<Spinner>("Spinner")
//       .Field("m_Speed", &Spinner::m_Speed)
//       .Field("m_Target", &Spinner::m_Target)
//       .Operation("Reverse", &Spinner::Reverse);
//
// Registration is explicit (called at boot), never from static initialisers that a linker may drop.
#include "engine/core/FieldCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

class Component;

struct FieldInfo {
    std::string name;
    // Parses a field value at load time into an applier run at each instantiation; none on error
    // (reported through the context).
    std::function<std::optional<FieldApplier>(const Json&, FieldContext&)> parse;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;

    const FieldInfo* FindField(std::string_view field) const;
    // A default instance, for "is this type a T" checks during template validation.
    const Component& Prototype() const;

private:
    mutable std::unique_ptr<Component> m_prototype;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : m_type(type) {}
    template <class M> TypeBuilder& Field(std::string name, M T::*member) {
        m_type.fields.push_back(FieldInfo{
            std::move(name), [member](const Json& j, FieldContext& ctx) -> std::optional<FieldApplier> {
                auto setter = FieldCodec<M>::Parse(j, ctx);
                if (!setter) return std::nullopt;
                return FieldApplier([member, s = std::move(*setter)](Component& c, const InstanceMap& map) {
                    s(static_cast<T&>(c).*member, map);
                });
            }});
        return *this;
    }
    TypeBuilder& Operation(std::string name, void (T::*fn)()) {
        m_type.operations[std::move(name)] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

private:
    ComponentType& m_type;
};

namespace TypeRegistry {
ComponentType& RegisterType(std::string name, std::function<std::unique_ptr<Component>()> make,
                            const std::type_info& info);
template <class T> TypeBuilder<T> Register(std::string name) {
    return TypeBuilder<T>(RegisterType(
        std::move(name), [] { return std::make_unique<T>(); }, typeid(T)));
}
const ComponentType* Find(std::string_view name);
const ComponentType* FindByTypeInfo(const std::type_info& info);
} // namespace TypeRegistry

} // namespace wag
