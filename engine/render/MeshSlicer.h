#pragma once
// Cutting an object's mesh by a world-space plane. The object keeps the piece behind the plane
// (and its children and components); a new sibling object, same pose and layer, gets the piece the
// plane's normal points into, with a MeshRenderer of its own. Both show the cut face with
// `capMaterial`.
#include "engine/render/Material.h"

namespace wag {

class MeshRenderer;
class SceneObject;

struct SliceResult {
    SceneObject* kept = nullptr;   // the original object
    SceneObject* cutOff = nullptr; // the new object; null when the plane missed the mesh
    bool cut = false;
};

SliceResult SliceMesh(MeshRenderer& renderer, glm::vec3 planePoint, glm::vec3 planeNormal,
                      const Material& capMaterial);

} // namespace wag
