/*
 * Parses a GamePart from JSON, rejecting non-objects and unknown members, and wraps the Tool
 * codec's setter so that it fills p.tool.
 */
#include "game/level/GamePart.h"

namespace wag {

std::optional<Setter<::GamePart>> FieldCodec<::GamePart>::Parse(const Json& j, FieldContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected a game part {\"tool\": {...}}"), std::nullopt;
    for (const auto& [key, value] : j.items())
        if (key != "tool") return ctx.Error("unknown member \"" + key + "\" of a game part"), std::nullopt;
    // An empty object is valid and assigns a default GamePart.
    if (!j.contains("tool")) return Assign(::GamePart{});
    auto tool = FieldCodec<::Tool>::Parse(j["tool"], ctx);
    if (!tool) return std::nullopt;
    return Setter<::GamePart>([tool = *tool](::GamePart& p, const InstanceMap& map) { tool(p.tool, map); });
}

} // namespace wag
