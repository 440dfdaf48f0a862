#pragma once
// How a template field's JSON value becomes a member value. Parsing happens once, when the template
// loads (errors name the file, the object path and the field); the resulting setter runs at every
// instantiation and resolves object references against the new instance.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Entity.h"
#include "engine/core/Events.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace wag {

class Component;
class SceneObject;

// The objects of one instantiation, by the slot numbers that references resolved to at load.
class InstanceMap {
public:
    virtual ~InstanceMap() = default;
    virtual SceneObject* ObjectAt(int slot) const = 0;
};

using FieldApplier = std::function<void(Component&, const InstanceMap&)>;

class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void Error(std::string_view message) = 0;
    // A path relative to the component's object ("Arm/Hand", "../Other", "/" for the file's root).
    // Returns a slot number, or -1 after reporting an error.
    virtual int ResolveObject(std::string_view path) = 0;
    // As ResolveObject, and the object must carry a component for which isA holds.
    virtual int ResolveComponent(std::string_view path, const std::function<bool(const Component&)>& isA,
                                 std::string_view typeName) = 0;
    // Checks that a resource exists with one of the '|'-separated endings.
    virtual bool CheckAsset(std::string_view path, std::string_view extensions) = 0;
};

namespace detail {
std::optional<Color> ParseColor(const Json& j);
SceneObject* ObjectAtSlot(const InstanceMap& map, int slot);
Component* FindComponentOn(SceneObject* object, const std::function<bool(const Component&)>& isA);
std::string JsonKind(const Json& j);
// Text in quotes for a message, cut short: a name in content can be as long as the file.
std::string Quoted(std::string_view text);

// The number as an M when M holds it: for integer types a whole number within M's range, for floating
// ones a value within range (converting anything else is undefined behaviour). None with `why` else.
template <class M> std::optional<M> ReadNumber(const Json& j, std::string& why) {
    static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>);
    if (!j.is_number()) {
        why = "expected a number, got " + JsonKind(j);
        return std::nullopt;
    }
    using Limits = std::numeric_limits<M>;
    if constexpr (std::is_integral_v<M>) {
        if (!j.is_number_integer()) {
            why = "expected a whole number, got " + j.dump();
            return std::nullopt;
        }
        // Parsed text stores non-negative integers unsigned, but values built in code may be signed.
        const bool negative = !j.is_number_unsigned() && j.get<std::int64_t>() < 0;
        bool fits;
        if (!negative)
            fits = j.get<std::uint64_t>() <= std::uint64_t(Limits::max());
        else if constexpr (std::is_unsigned_v<M>)
            fits = false;
        else
            fits = j.get<std::int64_t>() >= std::int64_t(Limits::min());
        if (!fits) {
            why = "out of range: " + j.dump() + " is not within " + std::to_string(+Limits::min()) + ".." +
                  std::to_string(+Limits::max());
            return std::nullopt;
        }
        return negative ? M(j.get<std::int64_t>()) : M(j.get<std::uint64_t>());
    } else {
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::abs(v) > double(Limits::max())) {
            why = "out of range: " + j.dump() + " is more than " +
                  (sizeof(M) == sizeof(float) ? "a float" : "the field") + " holds";
            return std::nullopt;
        }
        return M(v);
    }
}
} // namespace detail

// Enum names for fields that accept either the number or the name.
namespace EnumNames {
void Register(std::type_index type, std::map<std::string, int, std::less<>> names);
std::optional<int> Find(std::type_index type, std::string_view name);
} // namespace EnumNames

template <class M, class Enable = void> struct FieldCodec; // no codec: a compile error at Field()

template <class M> using Setter = std::function<void(M&, const InstanceMap&)>;

template <class M> Setter<M> Assign(M value) {
    return [v = std::move(value)](M& m, const InstanceMap&) { m = v; };
}

template <> struct FieldCodec<bool> {
    static std::optional<Setter<bool>> Parse(const Json& j, FieldContext& ctx) {
        if (!j.is_boolean())
            return ctx.Error("expected true or false, got " + detail::JsonKind(j)), std::nullopt;
        return Assign(j.get<bool>());
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
    static std::optional<Setter<M>> Parse(const Json& j, FieldContext& ctx) {
        std::string why;
        auto v = detail::ReadNumber<M>(j, why);
        if (!v) return ctx.Error(why), std::nullopt;
        return Assign(*v);
    }
};

template <> struct FieldCodec<std::string> {
    static std::optional<Setter<std::string>> Parse(const Json& j, FieldContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a string, got " + detail::JsonKind(j)), std::nullopt;
        return Assign(j.get<std::string>());
    }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::optional<Setter<E>> Parse(const Json& j, FieldContext& ctx) {
        if (j.is_number()) {
            std::string why;
            auto v = detail::ReadNumber<std::underlying_type_t<E>>(j, why);
            if (!v) return ctx.Error(why), std::nullopt;
            return Assign(E(*v));
        }
        if (j.is_string()) {
            if (auto v = EnumNames::Find(typeid(E), j.get<std::string>())) return Assign(E(*v));
            return ctx.Error("unknown name " + detail::Quoted(j.get<std::string>())), std::nullopt;
        }
        return ctx.Error("expected a name or a number, got " + detail::JsonKind(j)), std::nullopt;
    }
};

template <int N> struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::optional<V> ParseValue(const Json& j, FieldContext& ctx) {
        if (!j.is_array() || j.size() != size_t(N)) {
            ctx.Error("expected an array of " + std::to_string(N) + " numbers");
            return std::nullopt;
        }
        V v{};
        for (int i = 0; i < N; ++i) {
            if (!j[size_t(i)].is_number()) return ctx.Error("expected numbers in the array"), std::nullopt;
            std::string why;
            auto f = detail::ReadNumber<float>(j[size_t(i)], why);
            if (!f) return ctx.Error(why), std::nullopt;
            v[i] = *f;
        }
        return v;
    }
};
template <int N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::optional<Setter<V>> Parse(const Json& j, FieldContext& ctx) {
        auto v = VecCodec<N>::ParseValue(j, ctx);
        if (!v) return std::nullopt;
        return Assign(*v);
    }
};

// Euler angles in degrees applied Z, then X, then Y, as transforms take them: one order for every
// rotation written in a template, pose or field.
glm::quat RotationFromEulerDegrees(const glm::vec3& degrees);

template <> struct FieldCodec<glm::quat> {
    static std::optional<Setter<glm::quat>> Parse(const Json& j, FieldContext& ctx) {
        auto v = VecCodec<3>::ParseValue(j, ctx);
        if (!v) return std::nullopt;
        return Assign(RotationFromEulerDegrees(*v));
    }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldCodec<Color> {
    static std::optional<Setter<Color>> Parse(const Json& j, FieldContext& ctx) {
        auto c = detail::ParseColor(j);
        if (!c) return ctx.Error("expected a colour ([r,g,b,a] or \"#RRGGBBAA\")"), std::nullopt;
        return Assign(*c);
    }
};

template <> struct FieldCodec<Ref<SceneObject>> {
    static std::optional<Setter<Ref<SceneObject>>> Parse(const Json& j, FieldContext& ctx) {
        if (j.is_null()) return Assign(Ref<SceneObject>());
        if (!j.is_string())
            return ctx.Error("expected an object path, got " + detail::JsonKind(j)), std::nullopt;
        int slot = ctx.ResolveObject(j.get<std::string>());
        if (slot < 0) return std::nullopt;
        return Setter<Ref<SceneObject>>([slot](Ref<SceneObject>& m, const InstanceMap& map) {
            m = Ref<SceneObject>(detail::ObjectAtSlot(map, slot));
        });
    }
};

// A component reference is the path of the object that carries it.
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::optional<Setter<Ref<T>>> Parse(const Json& j, FieldContext& ctx) {
        if (j.is_null()) return Assign(Ref<T>());
        if (!j.is_string())
            return ctx.Error("expected an object path, got " + detail::JsonKind(j)), std::nullopt;
        auto isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        int slot = ctx.ResolveComponent(j.get<std::string>(), isA, typeid(T).name());
        if (slot < 0) return std::nullopt;
        return Setter<Ref<T>>([slot, isA](Ref<T>& m, const InstanceMap& map) {
            m = Ref<T>(dynamic_cast<T*>(detail::FindComponentOn(detail::ObjectAtSlot(map, slot), isA)));
        });
    }
};

template <class T> struct FieldCodec<AssetRef<T>> {
    static std::optional<Setter<AssetRef<T>>> Parse(const Json& j, FieldContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return Assign(AssetRef<T>());
        if (!j.is_string())
            return ctx.Error("expected a resource path, got " + detail::JsonKind(j)), std::nullopt;
        std::string path = j.get<std::string>();
        if (!ctx.CheckAsset(path, T::ASSET_EXTENSIONS)) return std::nullopt;
        return Assign(AssetRef<T>(path));
    }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static std::optional<Setter<std::vector<E>>> Parse(const Json& j, FieldContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected an array, got " + detail::JsonKind(j)), std::nullopt;
        std::vector<Setter<E>> items;
        for (const auto& item : j) {
            auto s = FieldCodec<E>::Parse(item, ctx);
            if (!s) return std::nullopt;
            items.push_back(std::move(*s));
        }
        return Setter<std::vector<E>>([items = std::move(items)](std::vector<E>& m, const InstanceMap& map) {
            m.clear();
            m.resize(items.size());
            for (size_t i = 0; i < items.size(); ++i)
                items[i](m[i], map);
        });
    }
};

} // namespace wag
