#pragma once
// Plain records the renderer draws from. Component code fills them each frame; nothing here owns
// GPU objects (meshes and textures are borrowed pointers that must outlive the draw call).
#include "engine/core/Color.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace wag {

class GpuMesh;
class MeshDetail;
class Texture;

// A camera looks along its local +Z, with local +X to the right of the screen and +Y up, the same
// axes as Transform::Forward/Right/Up.
struct CameraParams {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    // World-to-camera matrix (the inverse of the camera's local-to-world); overrides position and
    // rotation when set.
    std::optional<glm::mat4> view;
    float fovY = 60; // degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    bool clearColour = true;
    bool clearDepth = true;
    // Part of the screen drawn into, 0..1, origin bottom-left: {x, y, width, height}.
    glm::vec4 viewport{0, 0, 1, 1};

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::vec3 WorldPosition() const;
};

enum class LightKind { Directional, Spot };

struct LightParams {
    LightKind kind = LightKind::Directional;
    Color color = Color::White();
    float intensity = 1;
    glm::vec3 position{0};        // spot only
    glm::vec3 direction{0, 0, 1}; // where the light travels (the light object's forward)
    float range = 10;             // spot only: light fades to nothing at this distance
    float spotAngle = 30;         // spot only: full cone angle in degrees
};

struct MaterialParams {
    Color color = Color::White(); // straight alpha; multiplies the texture
    const Texture* texture = nullptr;
    // Paint mask over the base (same uv): the mask's RGB is laid over the base colour with the
    // mask's alpha as coverage, base.rgb = mix(base.rgb, mask.rgb, mask.a). Clear mask = no change.
    const Texture* mask = nullptr;
    bool transparent = false; // alpha-blended, drawn after the opaque pass, back to front
    bool lit = true;
    bool doubleSided = false;
    float specular = 0.25f; // strength of the highlight; 0 for matte
};

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    size_t subMesh = 0;
    MaterialParams material;
    glm::mat4 model{1};
    int sortOrder = 0; // lower first; distance decides inside one order
    // Coarser copies of `mesh` that may be drawn instead where it shows small (borrowed; null: none).
    const MeshDetail* detail = nullptr;
};

// One UI quad in pixels with the origin at the top-left of the screen. Colours are straight alpha
// (not premultiplied) and multiply the texture.
struct UiQuad {
    glm::vec2 corners[4]{}; // top-left, top-right, bottom-right, bottom-left
    // Texture area {u, v, width, height} with v up: {0,0,1,1} shows the whole picture upright.
    glm::vec4 uvRect{0, 0, 1, 1};
    const Texture* texture = nullptr; // null draws flat colour
    Color color = Color::White();
    // Scissor in pixels {x, y, width, height} from the top-left; used for masks.
    std::optional<glm::vec4> clip;

    // Axis-aligned rectangle {x, y, width, height}, optionally moved by a 2D transform in pixels.
    static UiQuad FromRect(glm::vec4 rect, const glm::mat3& transform = glm::mat3(1));
};

struct Billboard {
    glm::vec3 position{0};
    glm::vec2 size{1, 1};
    float rotation = 0; // degrees, about the view axis
    Color color = Color::White();
};

enum class BlendMode { Alpha, Additive };

} // namespace wag
