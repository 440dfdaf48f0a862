#pragma once
// Round meshes drawn with fewer segments where they show small. A mesh's detail source makes coarser
// copies of it; ChooseDetail picks, per camera and item, the coarsest copy whose outline stays within
// half a pixel of the full mesh's, so the picture looks the same for far fewer triangles.
#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>
#include <vector>

namespace wag {

class GpuMesh;

class MeshDetail {
public:
    virtual ~MeshDetail() = default;
    // Segments around the round cross-section of the full mesh.
    virtual int FullSegments() const = 0;
    // Mesh-space radius of the round cross-section the segments go around.
    virtual float Radius() const = 0;
    // Mesh-space radius of a sphere about the mesh origin that holds the whole mesh.
    virtual float BoundRadius() const = 0;
    // The same shape with `segments` around (fewer than FullSegments); null when it cannot be drawn.
    virtual const GpuMesh* AtSegments(int segments) const = 0;
};

// Fewest segments (a multiple of 4, at least 8, never more than `full`) whose n-gon of `radiusPx`
// pixels strays at most half a pixel from its circle; `full` when nothing coarser does.
int SegmentsForPixelRadius(float radiusPx, int full);

// Pixel radius of `radius` (mesh space, scaled by the model's largest axis scale) seen by `camera`
// at the nearest depth of a sphere of `boundRadius` about the model's origin; negative when that
// depth reaches the near plane.
float NearestPixelRadius(const CameraParams& camera, const glm::mat4& view, int viewportHeightPx,
                         const glm::mat4& model, float radius, float boundRadius);

// Swaps the mesh of each item with a detail source for the coarsest copy that draws the same outline.
void ChooseDetail(const CameraParams& camera, glm::ivec2 targetPx, std::vector<DrawItem>& items);

} // namespace wag
