/*
 * Turns a tool's JSON object into a setter that fills in a Tool later. Member names and values are
 * checked first, so a bad one fails the whole tool before any field is written.
 */
#include "game/level/Tool.h"

namespace wag {

std::optional<Setter<::Tool>> FieldCodec<::Tool>::Parse(const Json& j, FieldContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected a tool {\"id\", \"name\", \"gameObject\"}"), std::nullopt;
    for (const auto& [key, value] : j.items())
        if (key != "id" && key != "name" && key != "gameObject")
            return ctx.Error("unknown member \"" + key + "\" of a tool"), std::nullopt;
    // Defaults for absent members: {"id": 3} gives id 3, an empty name and no object, and applying
    // it overwrites all three fields of the target.
    std::optional<Setter<int>> id = Assign(0);
    std::optional<Setter<std::string>> name = Assign(std::string());
    std::optional<Setter<Ref<SceneObject>>> object = Assign(Ref<SceneObject>());
    if (j.contains("id") && !(id = FieldCodec<int>::Parse(j["id"], ctx))) return std::nullopt;
    if (j.contains("name") && !(name = FieldCodec<std::string>::Parse(j["name"], ctx))) return std::nullopt;
    if (j.contains("gameObject") && !(object = FieldCodec<Ref<SceneObject>>::Parse(j["gameObject"], ctx)))
        return std::nullopt;
    return Setter<::Tool>([id = *id, name = *name, object = *object](::Tool& t, const InstanceMap& map) {
        id(t.id, map);
        name(t.name, map);
        object(t.gameObject, map);
    });
}

} // namespace wag
