#pragma once
// A call bound by name in a template: a target object and a registered operation of one of its
// components. Written as {"target": "../Panel", "operation": "OnStartButtonTap"}; loading checks
// that the target carries a component with that operation. Buttons, switches and template tweens
// keep lists of these.
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace wag {

struct Action {
    Ref<SceneObject> target;
    std::string operation;

    // False (with an error logged) when the target is gone or has no such operation.
    bool Run() const;
};

// Runs each in order; one may destroy the list's owner, so the list is copied first.
void RunActions(const std::vector<Action>& actions);

namespace detail {
bool HasOperation(const Component& c, std::string_view operation);
}

template <> struct FieldCodec<Action> {
    static std::optional<Setter<Action>> Parse(const Json& j, FieldContext& ctx) {
        if (!j.is_object() || !j.contains("target") || !j.contains("operation") || !j["target"].is_string() ||
            !j["operation"].is_string())
            return ctx.Error("expected {\"target\": path, \"operation\": name}"), std::nullopt;
        std::string op = j["operation"].get<std::string>();
        auto has = [op](const Component& c) { return detail::HasOperation(c, op); };
        int slot = ctx.ResolveComponent(j["target"].get<std::string>(), has, "with operation " + op);
        if (slot < 0) return std::nullopt;
        return Setter<Action>([slot, op](Action& a, const InstanceMap& map) {
            a.target = Ref<SceneObject>(detail::ObjectAtSlot(map, slot));
            a.operation = op;
        });
    }
};

} // namespace wag
