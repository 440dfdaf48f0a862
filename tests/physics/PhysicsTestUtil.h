/*
 * Fills in collider descriptions from a position, a size and a body kind, and fixes the step
 * length used with them.
 */
#pragma once
// Small builders shared by the physics tests.
#include "engine/physics/PhysicsWorld.h"

namespace wag::test {

inline ColliderDesc Box(glm::vec3 at, glm::vec3 half, BodyKind body = BodyKind::None, bool trigger = false) {
    ColliderDesc d;
    d.shape = ShapeDesc::Box(half);
    d.pose.position = at;
    d.body = body;
    d.isTrigger = trigger;
    return d;
}

inline ColliderDesc Ball(glm::vec3 at, float radius, BodyKind body = BodyKind::None, bool trigger = false) {
    // Box sets the common fields; its zero-sized shape is replaced on the next line.
    ColliderDesc d = Box(at, glm::vec3(0), body, trigger);
    d.shape = ShapeDesc::Sphere(radius);
    return d;
}

constexpr float kStep = 0.02f;

} // namespace wag::test
