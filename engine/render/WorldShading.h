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
#include <span>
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

// The faces of a sub-mesh that is not flat as a whole and turn one way: a run of its indices and
// the planes they lie in (all with the same normal).
struct FlatPart {
    uint32_t firstIndex = 0, indexCount = 0;
    std::vector<FlatFace> planes;
    glm::vec3 lo{0}, hi{0}; // its bounding box
};
// A sub-mesh split by the way its flat faces turn; `rest` is the run of what is not flat (smoothed
// faces) or turns a way few faces share.
struct FlatSplit {
    std::vector<FlatPart> parts;
    MeshData::SubMesh rest;
    glm::vec3 restLo{0}, restHi{0};
};
inline constexpr size_t MAX_FLAT_PARTS = 24;
// A low-poly sub-mesh (boxes, a disc with sides, a few round things among them) has few face
// directions, and faces turned one way share their diffuse light under directional lights.
// Reorders the sub-mesh's run of `indices` so each of its MAX_FLAT_PARTS commonest directions'
// triangles lie together, then the rest; no parts, with `indices` untouched, when no direction has
// more than one triangle.
FlatSplit SplitIntoFlatParts(const MeshData& mesh, const MeshData::SubMesh& sub,
                             std::vector<uint32_t>& indices);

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
    // Flat items with a highlight: where on screen it can show at all, and where the surface
    // shows, as {x0, y0, x1, y1} in normalised device coordinates. The renderer draws the rest of
    // the surface without the highlight when that saves enough. None: anywhere.
    std::optional<glm::vec4> highlightRect, surfaceRect;
};
// The same item drawn where its highlight cannot show.
WorldShade WithoutHighlight(const WorldShade& shade);

struct WorldView {
    glm::mat4 viewProj{1};
    glm::vec3 cameraPos{0};
    glm::vec3 ambient{0};
};

// Picks the variant for an item and does the per-surface part of its lighting. `planes` are the
// item's flat faces when it is flat or one direction of a split sub-mesh (parallel planes), else
// empty.
WorldShade ShadeItem(const MaterialParams& material, const glm::mat4& model, std::span<const FlatFace> planes,
                     const PackedLights& lights, const WorldView& view);
inline WorldShade ShadeItem(const MaterialParams& material, const glm::mat4& model, const FlatFace* flat,
                            const PackedLights& lights, const WorldView& view) {
    return ShadeItem(material, model, flat ? std::span<const FlatFace>(flat, 1) : std::span<const FlatFace>(),
                     lights, view);
}

// The largest highlight a flat surface can show through the camera, per unit of specular strength,
// before the light's colour: an upper bound of max pow(n.h, 32) over the part of the outline inside
// the view. `worldOutline` and `normal` (the side the camera sees) are in world space.
// Within `area` of the screen ({x0, y0, x1, y1} in normalised device coordinates), the rectangle
// outside which the highlights of a flat surface facing `normal` (the side the camera sees) stay
// under `threshold` together; empty (x1 <= x0) when they stay under it everywhere. `strength[i]`
// is the specular strength times light i's brightest channel. Under directional lights the
// highlight depends only on the direction of the view ray, so this needs no outline: it samples
// the rays of `area` and widens what passes by a sample's spacing.
glm::vec4 HighlightScreenRect(glm::vec3 normal, const glm::vec3* towardsLight, const float* strength,
                              int lights, float threshold, const WorldView& view, glm::vec4 area);

float FlatHighlightBound(const std::vector<glm::vec3>& worldOutline, glm::vec3 normal, glm::vec3 towardsLight,
                         const WorldView& view);

} // namespace wag
