/*
 * Turns a collider's public fields into the ShapeDesc that the physics system asks for when it
 * adds the collider to its world. Box, sphere and capsule derive it from their sizes, while the
 * mesh and hull types prefer geometry given to them and fall back to a named primitive. The
 * SetMesh calls end in Refresh, so a collider already in the world is rebuilt with the new
 * geometry.
 */
#include "engine/physics/Colliders.h"

#include "engine/core/Log.h"
#include "engine/geom/Primitives.h"

#include <map>

namespace wag {

ShapeDesc BoxCollider::BuildShape() const {
    // Turns the full size into half extents and drops the sign: (2, -4, 1) gives (1, 2, 0.5).
    return ShapeDesc::Box(glm::abs(m_Size) * 0.5f);
}

ShapeDesc SphereCollider::BuildShape() const {
    return ShapeDesc::Sphere(m_Radius);
}

ShapeDesc CapsuleCollider::BuildShape() const {
    return ShapeDesc::Capsule(m_Radius, m_Height);
}

std::shared_ptr<const MeshData> PrimitiveMesh(const std::string& name) {
    // One shared copy per primitive: many colliders in a level name the same few.
    static std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    MeshData mesh;
    if (name == "box")
        mesh = MakeBox(glm::vec3(1.0f));
    else if (name == "sphere")
        mesh = MakeSphere(0.5f);
    else if (name == "capsule")
        mesh = MakeCapsule(0.5f, 2.0f);
    else if (name == "cylinder")
        mesh = MakeCylinder(0.5f, 2.0f);
    else if (name == "cone")
        mesh = MakeCone(0.5f, 1.0f);
    else if (name == "plane")
        mesh = MakePlane(glm::vec2(10.0f));
    else if (name == "quad")
        mesh = MakeQuad(glm::vec2(1.0f));
    else if (name == "torus")
        mesh = MakeTorus(0.5f, 0.2f);
    else {
        Log::Error("unknown primitive '" + name + "' for a collider");
        // A failed name is not cached, so a later lookup of it logs the error again.
        return nullptr;
    }
    auto shared = std::make_shared<const MeshData>(std::move(mesh));
    cache.emplace(name, shared);
    return shared;
}

void MeshCollider::SetMesh(MeshData mesh) {
    SetMesh(std::make_shared<const MeshData>(std::move(mesh)));
}

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
    m_mesh = std::move(mesh);
    Refresh();
}

ShapeDesc MeshCollider::BuildShape() const {
    auto mesh = m_mesh ? m_mesh : (m_Primitive.empty() ? nullptr : PrimitiveMesh(m_Primitive));
    return ShapeDesc::Mesh(std::move(mesh));
}

void ConvexCollider::SetMesh(const MeshData& mesh) {
    m_Points = mesh.positions;
    Refresh();
}

ShapeDesc ConvexCollider::BuildShape() const {
    // Points win over the primitive; with neither, the hull is described from an empty list.
    if (!m_Points.empty() || m_Primitive.empty()) return ShapeDesc::Hull(m_Points);
    auto mesh = PrimitiveMesh(m_Primitive);
    return ShapeDesc::Hull(mesh ? mesh->positions : std::vector<glm::vec3>{});
}

} // namespace wag
