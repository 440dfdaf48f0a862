#pragma once
// Base of the collider components. An enabled collider on an active object is in the engine's
// physics world; its pose follows the object's transform, its layer the object's layer.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace wag {

class PhysicsSystem;

class Collider : public Component {
public:
    ~Collider() override;

    bool m_IsTrigger = false;
    glm::vec3 m_Center{0.0f}; // shape offset in the object's local space

    // The world-side id while the collider is in the world; empty otherwise. A collider switched on
    // joins the world at the next sync (step or query), so fields set right after adding it count.
    ColliderId WorldId() const { return m_id; }
    // Rebuilds the shape after size fields changed at run time (trigger, layer and pose are picked
    // up by the next step on their own).
    void Refresh();

    // The shape described by this collider's fields, before the object's scale.
    virtual ShapeDesc BuildShape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    ColliderId m_id;
    uint64_t m_serial = 0; // the system's key for this collider while registered
    // The system that may still owe an exit naming this collider; it outlives every collider.
    PhysicsSystem* m_physics = nullptr;
};

} // namespace wag
