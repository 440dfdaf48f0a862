#pragma once
// Builds the Bullet shape for a ShapeDesc and owns everything the shape points at.
#include "engine/physics/Shapes.h"
#include <btBulletCollisionCommon.h>
#include <memory>

namespace wag {

struct BulletShape {
    std::shared_ptr<const MeshData> mesh; // the triangle arrays Bullet reads in place
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::unique_ptr<btCollisionShape> inner;
    std::unique_ptr<btCompoundShape> offset; // only when the shape has a center offset

    btCollisionShape* Root() const {
        return offset ? static_cast<btCollisionShape*>(offset.get()) : inner.get();
    }
    bool IsConcave() const { return inner && inner->isConcave(); }
};

// Returns null and logs an error when the description cannot make a shape.
std::unique_ptr<BulletShape> BuildBulletShape(const ShapeDesc& desc);

} // namespace wag
