#pragma once
// The concrete collider shapes. Sizes are in the object's local space and scale with it.
#include "engine/geom/MeshData.h"
#include "engine/physics/Collider.h"

#include <memory>
#include <string>
#include <vector>

namespace wag {

class BoxCollider : public Collider {
public:
    glm::vec3 m_Size{1.0f}; // full size
    ShapeDesc BuildShape() const override;
};

class SphereCollider : public Collider {
public:
    float m_Radius = 0.5f;
    ShapeDesc BuildShape() const override;
};

// Upright along local Y; height is tip to tip.
class CapsuleCollider : public Collider {
public:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    ShapeDesc BuildShape() const override;
};

// Names a generated primitive for template content: "box", "sphere", "capsule", "cylinder", "cone",
// "plane", "quad", "torus" (unit sizes). Empty when unknown, with an error logged.
std::shared_ptr<const MeshData> PrimitiveMesh(const std::string& name);

// A triangle mesh, for static and kinematic objects (a dynamic one is made kinematic).
class MeshCollider : public Collider {
public:
    std::string m_Primitive; // used when no mesh was set
    void SetMesh(MeshData mesh);
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    const std::shared_ptr<const MeshData>& Mesh() const { return m_mesh; }
    ShapeDesc BuildShape() const override;

private:
    std::shared_ptr<const MeshData> m_mesh;
};

// A convex hull around points (or a primitive's vertices); can fall as a dynamic body.
class ConvexCollider : public Collider {
public:
    std::string m_Primitive;            // used when no points were given
    std::vector<glm::vec3> m_Points;    // hull points in local space
    void SetMesh(const MeshData& mesh); // takes the mesh's vertex positions
    ShapeDesc BuildShape() const override;
};

} // namespace wag
