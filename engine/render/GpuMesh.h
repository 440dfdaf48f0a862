#pragma once
// A MeshData uploaded to the GPU: one vertex buffer, one index buffer, drawn per sub-mesh.
#include "engine/geom/MeshData.h"
#include "engine/render/WorldShading.h"

#include <memory>
#include <utility>
#include <vector>

namespace wag {

class GpuMesh {
public:
    // Null (error logged) for an empty mesh or one whose arrays do not match.
    static std::unique_ptr<GpuMesh> Create(const MeshData& mesh, bool dynamic = false);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Re-uploads (mesh cutting, rope). Returns false and keeps the old data when `mesh` is bad.
    bool Update(const MeshData& mesh);

    size_t SubMeshCount() const { return m_subMeshes.size(); }
    // Changes with every upload (see ContentStamp.h).
    uint64_t Stamp() const { return m_stamp; }
    size_t VertexCount() const { return m_vertexCount; }
    // Centre of the bounding box in mesh space.
    const glm::vec3& BoundsCentre() const { return m_centre; }
    // A sub-mesh's own bounding box {lowest, highest corner} in mesh space: the distance sort uses
    // it (the sub-meshes of one mesh can lie far apart, a room's floor and its lamp).
    std::pair<glm::vec3, glm::vec3> SubMeshBounds(size_t subMesh) const {
        return subMesh < m_subBounds.size() ? m_subBounds[subMesh] : std::pair{m_centre, m_centre};
    }
    // The sub-mesh's plane and outline when it is one flat face (the renderer lights those
    // cheaply); null otherwise.
    const FlatFace* Flat(size_t subMesh) const {
        return subMesh < m_flat.size() && m_flat[subMesh] ? &*m_flat[subMesh] : nullptr;
    }
    // A sub-mesh that is not one flat face split by the way its flat faces turn (boxes); no parts
    // when it has none worth drawing apart, and for dynamic meshes, which change too often.
    const FlatSplit* Split(size_t subMesh) const {
        return subMesh < m_split.size() && !m_split[subMesh].parts.empty() ? &m_split[subMesh] : nullptr;
    }
    // Binds and draws one sub-mesh (index out of range draws nothing). Needs a bound program.
    void Draw(size_t subMesh) const;
    // Draws a run of indices (a part of a split sub-mesh).
    void DrawRange(uint32_t firstIndex, uint32_t indexCount) const;

private:
    GpuMesh() = default;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    bool m_dynamic = false;
    uint64_t m_stamp = 0;
    size_t m_vertexCount = 0;
    glm::vec3 m_centre{0};
    std::vector<MeshData::SubMesh> m_subMeshes;
    std::vector<std::optional<FlatFace>> m_flat;
    std::vector<FlatSplit> m_split;
    std::vector<std::pair<glm::vec3, glm::vec3>> m_subBounds;
};

// A 1 x 1 quad in the XY plane facing -Z (towards a camera looking along +Z), uv 0..1, with a
// winding that survives back-face culling: the mesh for sprites drawn in the world.
MeshData MakeSpriteQuad(glm::vec2 size = {1, 1}, glm::vec2 pivot = {0.5f, 0.5f});

} // namespace wag
