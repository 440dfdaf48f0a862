/*
 * Turns a plain shape description into a Bullet collision shape together with the data that shape
 * depends on. The factory functions fill in a ShapeDesc, and BuildBulletShape checks its numbers,
 * builds the inner shape for its kind and wraps it when it is off centre. Bad input is logged and
 * gives a null result, so callers have to test for it.
 */
#include "engine/physics/BulletShape.h"
#include "engine/core/Log.h"
#include "engine/geom/MeshData.h"
#include "engine/physics/BulletConvert.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace wag {

namespace {

// Hulls grow outwards by their margin (boxes, spheres and capsules keep theirs inside): keep it small
// so a hull trigger is not noticeably fatter than its points.
constexpr float kHullMargin = 0.01f;

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::unique_ptr<btCollisionShape> BuildMesh(const ShapeDesc& desc, glm::vec3 scale, BulletShape& out) {
    const MeshData* mesh = desc.mesh.get();
    if (!mesh || mesh->Empty() || mesh->positions.empty() || mesh->indices.size() % 3 != 0) {
        Log::Error("physics: triangle mesh shape needs a mesh with whole triangles");
        return nullptr;
    }
    const uint32_t vertexCount = static_cast<uint32_t>(mesh->positions.size());
    // Bullet follows the indices without checking them, so one past the end would read outside the
    // vertex array.
    if (std::any_of(mesh->indices.begin(), mesh->indices.end(),
                    [&](uint32_t i) { return i >= vertexCount; })) {
        Log::Error("physics: triangle mesh shape has an index past its vertices");
        return nullptr;
    }
    // The arrays are passed as pointers with strides, not copied: 12 bytes of indices per triangle
    // and 12 bytes per vertex. The vertex cast compiles only while btScalar is float.
    out.mesh = desc.mesh;
    // Bullet only reads these arrays; the shared pointer keeps them alive as long as the shape.
    out.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->TriangleCount()),
        reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->indices.data())),
        static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(vertexCount),
        const_cast<btScalar*>(&mesh->positions[0].x), static_cast<int>(sizeof(glm::vec3)));
    // The two flags ask for quantised bounds in the tree and for the tree to be built right away.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(out.meshArrays.get(), true, true);
    // Rescaling rebuilds the tree; it needs one built first.
    if (scale != glm::vec3(1.0f)) shape->setLocalScaling(ToBt(scale));
    return shape;
}

std::unique_ptr<btCollisionShape> BuildHull(const ShapeDesc& desc, glm::vec3 scale) {
    // The empty test also guards the access to points[0] below. Bullet copies hull points, so
    // unlike a mesh they need not outlive this call.
    if (desc.points.empty() || !std::all_of(desc.points.begin(), desc.points.end(), Finite)) {
        Log::Error("physics: convex hull shape needs finite points");
        return nullptr;
    }
    auto shape = std::make_unique<btConvexHullShape>(&desc.points[0].x, static_cast<int>(desc.points.size()),
                                                     static_cast<int>(sizeof(glm::vec3)));
    shape->setLocalScaling(ToBt(scale));
    shape->setMargin(kHullMargin);
    return shape;
}

} // namespace

ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.halfExtents = halfExtents;
    return d;
}

ShapeDesc ShapeDesc::Sphere(float radius) {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    return d;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height) {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    return d;
}

ShapeDesc ShapeDesc::Mesh(std::shared_ptr<const MeshData> mesh) {
    ShapeDesc d;
    d.kind = ShapeKind::TriangleMesh;
    d.mesh = std::move(mesh);
    return d;
}

ShapeDesc ShapeDesc::Hull(std::vector<glm::vec3> points) {
    ShapeDesc d;
    d.kind = ShapeKind::ConvexHull;
    d.points = std::move(points);
    return d;
}

std::unique_ptr<BulletShape> BuildBulletShape(const ShapeDesc& desc) {
    // Taken once here, so the cases below can multiply by a scale that has no negative parts.
    const glm::vec3 scale = glm::abs(desc.scale); // mirroring means nothing to a collider
    if (!Finite(scale) || !Finite(desc.center) || !Finite(desc.halfExtents) || !std::isfinite(desc.radius) ||
        !std::isfinite(desc.height)) {
        Log::Error("physics: shape has a non-finite size, scale or center");
        return nullptr;
    }
    auto out = std::make_unique<BulletShape>();
    switch (desc.kind) {
    case ShapeKind::Box:
        out->inner = std::make_unique<btBoxShape>(ToBt(glm::abs(desc.halfExtents) * scale));
        break;
    case ShapeKind::Sphere:
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2)
        // becomes 1.5 and covers the stretched form.
        out->inner =
            std::make_unique<btSphereShape>(std::abs(desc.radius) * std::max({scale.x, scale.y, scale.z}));
        break;
    case ShapeKind::Capsule: {
        // The capsule stands along Y, so X and Z widen it and only Y lengthens it.
        const float radius = std::abs(desc.radius) * std::max(scale.x, scale.z);
        const float height = std::abs(desc.height) * scale.y;
        // Bullet wants the length between the cap centres, while the description gives the full
        // height. Radius 0.5 and height 2 under scale (1, 2, 1) make a height of 4 and a length of
        // 3. A height below two radii gives 0, which leaves a sphere.
        out->inner = std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
        break;
    }
    case ShapeKind::TriangleMesh:
        out->inner = BuildMesh(desc, scale, *out);
        break;
    case ShapeKind::ConvexHull:
        out->inner = BuildHull(desc, scale);
        break;
    }
    // The mesh and hull builders have already logged the reason.
    if (!out->inner) return nullptr;
    // Bullet shapes sit around their own origin, so an offset needs a compound parent; a centred
    // shape goes without that extra layer.
    if (desc.center != glm::vec3(0.0f)) {
        out->offset = std::make_unique<btCompoundShape>(false, 1);
        // The centre scales with the object: (0, 1, 0) at scale 2 moves the child to (0, 2, 0).
        // The compound keeps only a raw pointer, so inner has to stay alive as long as it is in
        // use.
        out->offset->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(desc.center * scale)),
                                   out->inner.get());
    }
    return out;
}

} // namespace wag
