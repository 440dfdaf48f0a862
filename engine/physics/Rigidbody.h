#pragma once
// Gives the object's first collider a body: simulated (dynamic) or moved by the transform only
// (kinematic). Without a Rigidbody colliders are static and only move when teleported.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace wag {

class Rigidbody : public Component {
public:
    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    float m_Mass = 1.0f;

    // Force acts over the next step; Impulse changes the velocity at once. Dynamic bodies only.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    void SetAngularVelocity(glm::vec3 velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace wag
