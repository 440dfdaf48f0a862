#pragma once
// Splitting a closed mesh by a plane into two closed pieces, with the cut filled by a cap.
#include "engine/geom/MeshData.h"

namespace wag {

struct CutResult {
    // `positive` lies on the side the plane normal points to. Each piece keeps the source's
    // sub-meshes in order (some may be empty) and adds one more, last, holding the cap, so the
    // cap can take its own material. Cap UVs are planar, 0..1 over the cap's extent.
    MeshData positive;
    MeshData negative;
    // Index of the cap sub-mesh in both pieces.
    uint32_t capSubMesh = 0;
    // True when the plane crossed the mesh; otherwise one piece holds everything, the other is empty.
    bool cut = false;
};

CutResult CutMesh(const MeshData& mesh, glm::vec3 planePoint, glm::vec3 planeNormal);

// Enclosed volume of a closed mesh (sum of signed tetrahedra); negative when wound inside out.
float MeshVolume(const MeshData& mesh);

} // namespace wag
