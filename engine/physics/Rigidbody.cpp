/*
 * Forwards forces and velocities to the physics world through the collider that carries the
 * object's body, looked up afresh on each call, and has the physics system refresh the object's
 * bodies when the component is switched on or off.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace wag {

namespace {
// The world id of the body, or empty (with an error) when the object has no collider in the world.
ColliderId BodyId(const Rigidbody& rb, PhysicsSystem& physics) {
    // Colliders switched on since the last sync are not in the world until this runs, so the
    // lookup must come after it.
    physics.AddPending();
    if (Collider* c = physics.BodyCollider(rb.Object())) return c->WorldId();
    Log::Error("rigidbody on '" + rb.Object().Name() + "' has no active collider");
    return {};
}
} // namespace

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    auto& physics = GetEngine().Service<PhysicsSystem>();
    if (ColliderId id = BodyId(*this, physics)) physics.World().AddForce(id, force, mode);
}

// Unlike in the setters, a missing body is no error here and simply reads as zero velocity.
glm::vec3 Rigidbody::Velocity() const {
    auto& physics = GetEngine().Service<PhysicsSystem>();
    physics.AddPending();
    Collider* c = physics.BodyCollider(Object());
    return c ? physics.World().GetVelocity(c->WorldId()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    auto& physics = GetEngine().Service<PhysicsSystem>();
    if (ColliderId id = BodyId(*this, physics)) physics.World().SetVelocity(id, velocity);
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    auto& physics = GetEngine().Service<PhysicsSystem>();
    if (ColliderId id = BodyId(*this, physics)) physics.World().SetAngularVelocity(id, velocity);
}

void Rigidbody::OnEnable() {
    GetEngine().Service<PhysicsSystem>().RefreshBodies(Object());
}

void Rigidbody::OnDisable() {
    GetEngine().Service<PhysicsSystem>().RefreshBodies(Object(), this);
}

} // namespace wag
