#pragma once
// Shared checks on generated meshes: watertightness by position and winding against normals.
#include "engine/geom/MeshData.h"

#include <map>
#include <string>
#include <tuple>

namespace wag::test {

// Problems with the mesh as a closed, consistently wound surface, welded by exact position: every
// directed edge must appear once and its reverse once. Returns "" when it is closed.
inline std::string ClosedProblems(const MeshData& m) {
    std::map<std::tuple<float, float, float>, int> ids;
    auto id = [&](uint32_t i) {
        const glm::vec3 p = m.positions[i];
        return ids.try_emplace({p.x, p.y, p.z}, int(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> directed;
    int degenerate = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const int v[3] = {id(m.indices[t]), id(m.indices[t + 1]), id(m.indices[t + 2])};
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
            ++degenerate;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            ++directed[{v[k], v[(k + 1) % 3]}];
    }
    int bad = 0;
    for (const auto& [e, count] : directed) {
        auto back = directed.find({e.second, e.first});
        if (count != 1 || back == directed.end() || back->second != 1) ++bad;
    }
    if (bad == 0 && degenerate == 0) return "";
    return std::to_string(bad) + " bad edges, " + std::to_string(degenerate) + " degenerate triangles";
}

// Triangles whose winding disagrees with the vertex normals (face normal pointing away from them).
inline int MisWoundTriangles(const MeshData& m) {
    int bad = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 fn = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        const glm::vec3 vn = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(fn, vn) <= 0) ++bad;
    }
    return bad;
}

} // namespace wag::test
