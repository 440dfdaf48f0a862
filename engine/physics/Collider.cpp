/*
 * Passes a collider's enable, disable and destruction on to the physics system; Refresh skips one
 * without a world id, which has no built shape to replace.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace wag {

Collider::~Collider() {
    if (m_physics) m_physics->Forget(*this);
}

void Collider::OnEnable() {
    GetEngine().Service<PhysicsSystem>().Register(*this);
}

void Collider::OnDisable() {
    GetEngine().Service<PhysicsSystem>().Unregister(*this);
}

void Collider::Refresh() {
    if (m_id) GetEngine().Service<PhysicsSystem>().Rebuild(*this);
}

} // namespace wag
