/*
 * Checks a MeshData, interleaves its arrays into one vertex buffer and uploads that with the
 * indices. Create sets up the vertex layout once and leaves the data to Update, which can be
 * called again for a changed mesh. Update also works out what the renderer asks for later: bounds,
 * flat faces and, for static meshes, the split into flat parts. Draw and DrawRange then only need
 * the vertex array and a run of indices.
 */
#include "engine/render/GpuMesh.h"

#include "engine/core/Log.h"
#include "engine/render/ContentStamp.h"
#include "engine/render/Gl.h"

#include <algorithm>
#include <cstddef>

namespace wag {

namespace {

// Layout of the vertex buffer. Attributes 0, 1 and 2 in Create take their offsets from here, so
// shaders must use the same slots.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Update indexes the arrays without further checks, so each index and sub-mesh range has to be
// proved here. Texture coordinates may be left out altogether, but not in part.
bool Valid(const MeshData& mesh) {
    if (mesh.positions.empty() || mesh.indices.empty()) return false;
    if (mesh.normals.size() != mesh.positions.size()) return false;
    if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.positions.size()) return false;
    if (mesh.indices.size() % 3 != 0) return false;
    for (uint32_t i : mesh.indices)
        if (i >= mesh.positions.size()) return false;
    // Widened to size_t first, so a large start plus count does not wrap round in 32 bits and
    // pass.
    for (const auto& s : mesh.subMeshes)
        if (size_t(s.firstIndex) + s.indexCount > mesh.indices.size()) return false;
    return true;
}

} // namespace

std::unique_ptr<GpuMesh> GpuMesh::Create(const MeshData& mesh, bool dynamic) {
    if (!gl::Loaded()) {
        Log::Error("GpuMesh: no GL context");
        return nullptr;
    }
    std::unique_ptr<GpuMesh> m(new GpuMesh());
    m->m_dynamic = dynamic;
    gl::GenVertexArrays(1, &m->m_vao);
    gl::GenBuffers(1, &m->m_vbo);
    gl::GenBuffers(1, &m->m_ibo);
    gl::BindVertexArray(m->m_vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m->m_vbo);
    // The vertex array remembers this index buffer, which is why Update and DrawRange bind only
    // the vertex array to reach it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->m_ibo);
    const GLsizei stride = sizeof(Vertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl::BindVertexArray(0);
    // On bad data the unique_ptr drops the object, and its destructor frees the three GL names
    // just made.
    if (!m->Update(mesh)) return nullptr;
    return m;
}

GpuMesh::~GpuMesh() {
    if (!gl::Loaded()) return;
    if (m_ibo) gl::DeleteBuffers(1, &m_ibo);
    if (m_vbo) gl::DeleteBuffers(1, &m_vbo);
    if (m_vao) gl::DeleteVertexArrays(1, &m_vao);
}

bool GpuMesh::Update(const MeshData& mesh) {
    // Checked before any member changes; that is what keeps the old mesh drawable after a refusal.
    if (!Valid(mesh)) {
        Log::Error("GpuMesh: mesh is empty or its arrays do not match (" +
                   std::to_string(mesh.positions.size()) + " positions, " +
                   std::to_string(mesh.normals.size()) + " normals, " + std::to_string(mesh.uvs.size()) +
                   " uvs, " + std::to_string(mesh.indices.size()) + " indices)");
        return false;
    }
    m_stamp = NewContentStamp();
    std::vector<Vertex> verts(mesh.positions.size());
    glm::vec3 lo = mesh.positions[0], hi = mesh.positions[0];
    for (size_t i = 0; i < verts.size(); ++i) {
        verts[i].position = mesh.positions[i];
        verts[i].normal = mesh.normals[i];
        verts[i].uv = mesh.uvs.empty() ? glm::vec2(0) : mesh.uvs[i];
        lo = glm::min(lo, mesh.positions[i]);
        hi = glm::max(hi, mesh.positions[i]);
    }
    m_centre = (lo + hi) * 0.5f;
    m_vertexCount = verts.size();
    m_subMeshes = mesh.subMeshes;
    // A mesh without sub-meshes is treated as a single one covering all indices.
    if (m_subMeshes.empty()) m_subMeshes.push_back({0, uint32_t(mesh.indices.size())});
    m_flat.clear();
    m_subBounds.clear();
    for (const auto& sub : m_subMeshes) {
        // A sub-mesh with no indices keeps this start value, a box of no size at the mesh's
        // centre.
        glm::vec3 a = m_centre, b = m_centre;
        for (uint32_t k = 0; k < sub.indexCount; ++k) {
            const glm::vec3& p = mesh.positions[mesh.indices[sub.firstIndex + k]];
            a = k == 0 ? p : glm::min(a, p);
            b = k == 0 ? p : glm::max(b, p);
        }
        m_subBounds.push_back({a, b});
    }
    m_split.assign(m_subMeshes.size(), {});
    // Splitting a sub-mesh into its planes reorders its indices, so they go up as split.
    std::vector<uint32_t> indices = mesh.indices;
    // The split is tried only where the whole sub-mesh is not one flat face. It gets the index
    // copy to reorder, while `mesh` keeps its own order.
    for (size_t i = 0; i < m_subMeshes.size(); ++i) {
        m_flat.push_back(FindFlatFace(mesh, m_subMeshes[i]));
        if (!m_flat.back() && !m_dynamic) m_split[i] = SplitIntoFlatParts(mesh, m_subMeshes[i], indices);
    }
    GLenum usage = m_dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    gl::BindVertexArray(m_vao);
    // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array and
    // must be made again.
    gl::BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), usage);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                   usage);
    gl::BindVertexArray(0);
    return true;
}

void GpuMesh::Draw(size_t subMesh) const {
    if (subMesh >= m_subMeshes.size()) return;
    DrawRange(m_subMeshes[subMesh].firstIndex, m_subMeshes[subMesh].indexCount);
}

void GpuMesh::DrawRange(uint32_t firstIndex, uint32_t indexCount) const {
    if (indexCount == 0) return;
    gl::BindVertexArray(m_vao);
    // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
    gl::DrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(size_t(firstIndex) * sizeof(uint32_t)));
}

MeshData MakeSpriteQuad(glm::vec2 size, glm::vec2 pivot) {
    MeshData m;
    // The pivot is a fraction of the size and lands on the origin: size {2, 1} with pivot {0.5, 0}
    // spans x -1..1 and y 0..1.
    const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    m.positions = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    m.normals.assign(4, {0, 0, -1});
    m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m.indices = {0, 1, 2, 0, 2, 3}; // counter-clockwise seen from -Z, like every outward face
    return m;
}

} // namespace wag
