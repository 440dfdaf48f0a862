/*
 * Puts the collider types and the rigidbody into the type registry by name, pairing field names
 * with member pointers. ColliderType adds the shared collider fields and hands the builder back,
 * so a concrete type chains just its own.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace wag {

namespace {
// Every collider type shares the base fields; member pointers of the base need the derived type.
template <class T> TypeBuilder<T> ColliderType(std::string name) {
    TypeBuilder<T> b = TypeRegistry::Register<T>(std::move(name));
    b.Field("m_IsTrigger", static_cast<bool T::*>(&Collider::m_IsTrigger));
    b.Field("m_Center", static_cast<glm::vec3 T::*>(&Collider::m_Center));
    return b;
}
} // namespace

void RegisterPhysicsTypes() {
    ColliderType<BoxCollider>("BoxCollider").Field("m_Size", &BoxCollider::m_Size);
    ColliderType<SphereCollider>("SphereCollider").Field("m_Radius", &SphereCollider::m_Radius);
    ColliderType<CapsuleCollider>("CapsuleCollider")
        .Field("m_Radius", &CapsuleCollider::m_Radius)
        .Field("m_Height", &CapsuleCollider::m_Height);
    // A mesh given through SetMesh is held in a private member and is not registered here; only
    // the primitive's name is.
    ColliderType<MeshCollider>("MeshCollider").Field("m_Primitive", &MeshCollider::m_Primitive);
    // Both sources are registered; when both are filled, BuildShape uses the points.
    ColliderType<ConvexCollider>("ConvexCollider")
        .Field("m_Primitive", &ConvexCollider::m_Primitive)
        .Field("m_Points", &ConvexCollider::m_Points);
    TypeRegistry::Register<Rigidbody>("Rigidbody")
        .Field("m_IsKinematic", &Rigidbody::m_IsKinematic)
        .Field("m_UseGravity", &Rigidbody::m_UseGravity)
        .Field("m_Mass", &Rigidbody::m_Mass);
}

} // namespace wag
