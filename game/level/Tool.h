#pragma once
// A tool object placed in a scene beforehand, which GamePartManager brings in and out. In a
// template: {"id": 3, "name": "Comb", "gameObject": "Tools/Comb"}.
#include "engine/core/Component.h" // before the codecs: they need a whole SceneObject
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

#include <string>

struct Tool {
    int id = 0;
    std::string name;
    wag::Ref<wag::SceneObject> gameObject;
};

namespace wag {
template <> struct FieldCodec<::Tool> {
    static std::optional<Setter<::Tool>> Parse(const Json& j, FieldContext& ctx);
};
} // namespace wag
