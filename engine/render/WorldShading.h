#pragma once
// How the renderer shades each world item, worked out on the CPU so the software renderer runs as
// little per-pixel code as the picture allows:
//   - each shader variant carries only the features its item uses (texture, mask, lighting, the
//     highlight) and its lights as fixed counts, so no pixel runs loops or branches it does not need;
//   - a flat surface under directional lights has the same diffuse light at every pixel, so that is
//     computed here once, and its highlight is dropped when it cannot reach half a colour step
//     anywhere the camera sees it; so is each light's share of it that the others can do without.
#include "engine/geom/MeshData.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wag {

inline constexpr int MAX_WORLD_LIGHTS = 8;

// The lights of a frame as the shaders take them: directional ones first, then spots, at most
// MAX_WORLD_LIGHTS in all (the first ones of the list).
struct PackedLights {
    int dirCount = 0, spotCount = 0;
    glm::vec3 dirTowards[MAX_WORLD_LIGHTS]{}; // unit vector towards the light
    glm::vec3 dirColor[MAX_WORLD_LIGHTS]{};   // colour times intensity
    glm::vec4 spotPos[MAX_WORLD_LIGHTS]{};    // xyz position, w range
    glm::vec3 spotDir[MAX_WORLD_LIGHTS]{};    // unit direction of travel
    glm::vec3 spotColor[MAX_WORLD_LIGHTS]{};
    glm::vec2 spotCone[MAX_WORLD_LIGHTS]{}; // cos of the outer and of the inner half angle
};
PackedLights PackLights(const std::vector<LightParams>& lights);

// A sub-mesh whose every face is one plane, wound the way its normal points: its normal and the
// corners of its outline (convex hull), in mesh space.
struct FlatFace {
    glm::vec3 normal{0, 0, 1};
    std::vector<glm::vec3> outline;
};
// None when the sub-mesh's normals differ, its points leave the plane, or a face is wound against
// its normal.
std::optional<FlatFace> FindFlatFace(const MeshData& mesh, const MeshData::SubMesh& sub);

// Which features a world shader variant has; the renderer keeps one GL program per distinct key.
struct WorldVariant {
    bool texture = false;
    bool mask = false;
    bool lit = false;
    bool flat = false;     // diffuse light from a uniform: a flat surface under directional lights
    bool specular = false; // the highlight is worked out per pixel
    int dirLights = 0, spotLights = 0;

    uint32_t Key() const;
    // The #define lines that select these features in the world shaders.
    std::string Defines() const;
    bool operator==(const WorldVariant&) const = default;
};

// What one item is drawn with this frame.
struct WorldShade {
    WorldVariant variant;
    // Flat items: the diffuse light of the side the camera sees, ambient included. When the
    // variant is unlit but the material is lit, it is already folded into `color`.
    glm::vec3 flatDiffuse{1};
    glm::vec3 flatNormal{0, 0, 1}; // world space, the side the camera sees
    Color color;
    bool flatSurface = false; // lit through the flat-surface path
    // Flat items with a highlight: the directional lights whose highlight can show on this surface
    // (variant.dirLights of them); the others together stay under half a colour step.
    glm::vec3 highlightTowards[MAX_WORLD_LIGHTS]{};
    glm::vec3 highlightColor[MAX_WORLD_LIGHTS]{};
};

struct WorldView {
    glm::mat4 viewProj{1};
    glm::vec3 cameraPos{0};
    glm::vec3 ambient{0};
};

// Picks the variant for an item and does the per-surface part of its lighting. `flat` is the
// item's sub-mesh outline when it has one.
WorldShade ShadeItem(const MaterialParams& material, const glm::mat4& model, const FlatFace* flat,
                     const PackedLights& lights, const WorldView& view);

// The largest highlight a flat surface can show through the camera, per unit of specular strength,
// before the light's colour: an upper bound of max pow(n.h, 32) over the part of the outline inside
// the view. `worldOutline` and `normal` (the side the camera sees) are in world space.
float FlatHighlightBound(const std::vector<glm::vec3>& worldOutline, glm::vec3 normal, glm::vec3 towardsLight,
                         const WorldView& view);

} // namespace wag
