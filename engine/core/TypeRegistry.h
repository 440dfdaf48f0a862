#pragma once
// Component types by name. Each type registers its fields and named operations once, here being the
// only place that maps names in template files to members:
//
//   TypeRegistry::Register<Spinner>("Spinner")
//       .Field("m_Speed", &Spinner::m_Speed)
//       .Field("m_Target", &Spinner::m_Target)
//       .Operation("Reverse", &Spinner::Reverse);
//
// A base class declares its fields once and every derived type that names it has them:
//
//   TypeRegistry::RegisterBase<Tool>().Field("m_Power", &Tool::m_Power);
//   TypeRegistry::Register<Brush>("Brush").Base<Tool>().Field("m_Width", &Brush::m_Width);
//
// Bases are looked up when a template reads a field, so registration order does not matter.
// Registration is explicit (called at boot), never from static initialisers that a linker may drop.
#include "engine/core/FieldCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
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
    std::function<std::unique_ptr<Component>()> make; // none for a base registered for its fields only
    std::vector<FieldInfo> fields;
    std::vector<std::type_index> bases; // whose fields this type has too, nearest first
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;

    // Its own field of that name, else the nearest base's.
    const FieldInfo* FindField(std::string_view field) const;
    // A default instance, for "is this type a T" checks during template validation.
    const Component& Prototype() const;
    // Registering again (tests, a second boot) starts the type afresh.
    void Reset(std::function<std::unique_ptr<Component>()> maker);

private:
    mutable std::unique_ptr<Component> m_prototype;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : m_type(type) {}
    // A member of T or of any base of T; the setter casts to T, which adjusts for the base.
    template <class M, class B> TypeBuilder& Field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>, "a field must be a member of the type or of a base of it");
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
    // T has the fields registered for B (by RegisterBase<B>() or Register<B>()), wherever B registers.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a proper base of T");
        m_type.bases.emplace_back(typeid(B));
        return *this;
    }
    // Like fields, an operation may be a base's member function (operations are not inherited).
    template <class B> TypeBuilder& Operation(std::string name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T>,
                      "an operation must be a member of the type or of a base of it");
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
// A base class (often abstract) that templates never name, only its derived types: just its fields.
ComponentType& RegisterBaseType(const std::type_info& info);
template <class B> TypeBuilder<B> RegisterBase() {
    static_assert(std::is_base_of_v<Component, B>, "a registered base must be a component");
    return TypeBuilder<B>(RegisterBaseType(typeid(B)));
}
const ComponentType* Find(std::string_view name);
const ComponentType* FindByTypeInfo(const std::type_info& info);
} // namespace TypeRegistry

} // namespace wag
