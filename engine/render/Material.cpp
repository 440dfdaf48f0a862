/*
 * Turns JSON text into shared Material objects, and those into draw records. Load goes through a
 * cache by path, whose maker finds the text, parses it and hands it to FromJson. The first bad
 * field ends the parse, so no half-read material gets out.
 */
#include "engine/render/Material.h"

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace wag {

MaterialParams Material::Params() const {
    MaterialParams p;
    p.color = color;
    p.texture = texture ? texture->GpuTexture() : nullptr;
    p.transparent = transparent;
    p.lit = lit;
    p.doubleSided = doubleSided;
    p.specular = specular;
    return p;
}

std::shared_ptr<Material> Material::FromJson(const Json& j, const std::string& label, std::string& error) {
    if (!j.is_object()) {
        error = label + ": a material is a JSON object";
        return nullptr;
    }
    // Fields the JSON leaves out keep the struct's defaults: an empty object gives a white, lit,
    // opaque material.
    auto m = std::make_shared<Material>();
    m->path = label;
    for (const auto& item : j.items()) {
        // Named, not a structured binding: the lambda below captures the key.
        const std::string& key = item.key();
        const Json& value = item.value();
        // Sets the error and returns a null that turns into an empty shared_ptr, so each check can
        // fail in one statement.
        auto bad = [&](const char* what) {
            error = label + ": \"" + key + "\" " + what;
            return nullptr;
        };
        if (key == "color") {
            auto c = detail::ParseColor(value);
            if (!c) return bad("expects a colour ([r,g,b,a] or \"#RRGGBBAA\")");
            m->color = *c;
        } else if (key == "texture") {
            if (!value.is_string()) return bad("expects a resource path");
            // An empty path means no texture and is not an error.
            if (!value.get<std::string>().empty()) {
                m->texture = Sprite::Load(value.get<std::string>());
                if (!m->texture) return bad("names a picture that cannot be loaded");
            }
        } else if (key == "transparent" || key == "lit" || key == "doubleSided") {
            // The three flags share one branch: the conditional below picks the member itself, and
            // the value is assigned to it.
            if (!value.is_boolean()) return bad("expects true or false");
            (key == "transparent" ? m->transparent
             : key == "lit"       ? m->lit
                                  : m->doubleSided) = value.get<bool>();
        } else if (key == "specular") {
            if (!value.is_number()) return bad("expects a number");
            m->specular = value.get<float>();
        } else {
            // Unknown keys are refused, so a misspelt field fails the load instead of being
            // ignored.
            return bad("is not a material field");
        }
    }
    return m;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
    static AssetCache<Material> cache;
    return cache.Get(path, [&]() -> std::shared_ptr<Material> {
        auto text = Resources::LoadText(path, ".json");
        if (!text) return nullptr;
        const auto j = JsonText::ParseContent(*text, "material " + path);
        if (!j) return nullptr;
        std::string error;
        auto m = FromJson(*j, path, error);
        // The error already begins with the path, so only the word "material" goes in front.
        if (!m) Log::Error("material " + error);
        return m;
    });
}

void RegisterMaterialLoader() {
    AssetRef<Material>::Loader() = [](const std::string& path) { return Material::Load(path); };
}

} // namespace wag
