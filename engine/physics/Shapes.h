#pragma once
// Collider shapes, described without Bullet so game code never sees its headers.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace wag {

struct MeshData;

enum class ShapeKind { Box, Sphere, Capsule, TriangleMesh, ConvexHull };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f}; // box
    float radius = 0.5f;         // sphere, capsule
    float height = 2.0f;         // capsule, tip to tip along local Y
    // Triangle mesh: shared so many colliders can point at one loaded mesh. Static and kinematic only.
    std::shared_ptr<const MeshData> mesh;
    std::vector<glm::vec3> points; // convex hull
    glm::vec3 center{0.0f};        // shape offset from the collider's pose, in local space
    glm::vec3 scale{1.0f};         // local scale; spheres take the largest axis, capsules XZ / Y

    static ShapeDesc Box(glm::vec3 halfExtents);
    static ShapeDesc Sphere(float radius);
    static ShapeDesc Capsule(float radius, float height);
    static ShapeDesc Mesh(std::shared_ptr<const MeshData> mesh);
    static ShapeDesc Hull(std::vector<glm::vec3> points);
};

} // namespace wag
