#pragma once
// A handler bound by name in a template: a target object and a registered operation of one of its
// components. Written as {"target": "../Panel", "operation": "OnStartButtonTap"}; loading checks
// that the target carries a component with that operation.
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace wag {

struct UiAction {
    Ref<SceneObject> target;
    std::string operation;

    // False (with an error logged) when the target is gone or has no such operation.
    bool Run() const;
};

void RunActions(const std::vector<UiAction>& actions);

namespace detail {
bool HasOperation(const Component& c, std::string_view operation);
}

template <> struct FieldCodec<UiAction> {
    static std::optional<Setter<UiAction>> Parse(const Json& j, FieldContext& ctx) {
        if (!j.is_object() || !j.contains("target") || !j.contains("operation") || !j["target"].is_string() ||
            !j["operation"].is_string())
            return ctx.Error("expected {\"target\": path, \"operation\": name}"), std::nullopt;
        std::string op = j["operation"].get<std::string>();
        auto has = [op](const Component& c) { return detail::HasOperation(c, op); };
        int slot = ctx.ResolveComponent(j["target"].get<std::string>(), has, "with operation " + op);
        if (slot < 0) return std::nullopt;
        return Setter<UiAction>([slot, op](UiAction& a, const InstanceMap& map) {
            a.target = Ref<SceneObject>(detail::ObjectAtSlot(map, slot));
            a.operation = op;
        });
    }
};

} // namespace wag
