#pragma once
// One stage of GamePartManager: the pre-placed tool it uses. In a template: {"tool": {...}}.
#include "game/level/Tool.h"

struct GamePart {
    Tool tool;
};

namespace wag {
template <> struct FieldCodec<::GamePart> {
    static std::optional<Setter<::GamePart>> Parse(const Json& j, FieldContext& ctx);
};
} // namespace wag
