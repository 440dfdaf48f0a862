#pragma once
// How a surface looks: a JSON resource such as resources/Materials/Fur.json
//   { "color": [1, 0.8, 0.6, 1], "texture": "Textures/Fur", "transparent": false, "lit": true,
//     "doubleSided": false, "specular": 0.25 }
// Every field is optional. Renderers draw per-renderer copies (instances), so changing one
// renderer's colour leaves the others alone.
#include "engine/core/Color.h"
#include "engine/core/Events.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace wag {

struct Material {
    static constexpr std::string_view ASSET_EXTENSIONS = ".json";

    std::string path; // where it came from ("" when made in code)
    Color color = Color::White();
    std::shared_ptr<Sprite> texture;
    bool transparent = false;
    bool lit = true;
    bool doubleSided = false;
    float specular = 0.25f;

    // The draw record; textures upload now, so call it while drawing.
    MaterialParams Params() const;

    // Parses a material; none with `error` set on a bad field. `label` names it in errors.
    static std::shared_ptr<Material> FromJson(const Json& j, const std::string& label, std::string& error);
    // By resource path; shared while in use. None with the reason logged.
    static std::shared_ptr<Material> Load(const std::string& path);
};

// Registers the AssetRef<Material> loader.
void RegisterMaterialLoader();

} // namespace wag
