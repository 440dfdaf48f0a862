#pragma once
// Plain triangle mesh on the CPU: what primitives generate, what mesh files load into, what cutting
// splits and what the renderer uploads. Triangles are counter-clockwise seen from outside.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace wag {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // one per position
    std::vector<glm::vec2> uvs;     // one per position (may be empty)
    std::vector<uint32_t> indices;  // three per triangle
    // Sub-meshes share the vertex arrays; each is a range of `indices` drawn with its own material.
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    std::vector<SubMesh> subMeshes; // empty means one sub-mesh over all indices

    size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
};

} // namespace wag
