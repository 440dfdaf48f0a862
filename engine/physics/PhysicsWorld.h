#pragma once
// The physics world over Bullet: colliders, bodies, one fixed step at a time, trigger events and
// ray / sphere queries. Knows nothing about scene objects; the component layer maps ids to them.
#include "engine/physics/PhysicsTypes.h"
#include <memory>
#include <optional>
#include <vector>

namespace wag {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;

    // Returns an empty id (and logs) when the shape cannot be built.
    ColliderId AddCollider(const ColliderDesc& desc);
    // An overlapping pair with a removed or disabled side queues its Exit at once (see docs/physics.md).
    void RemoveCollider(ColliderId id);
    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;
    bool Contains(ColliderId id) const;
    size_t ColliderCount() const;

    // Teleport: bounds are refreshed at once, so queries see the new place before the next step.
    void SetPose(ColliderId id, glm::vec3 position, glm::quat rotation);
    Pose GetPose(ColliderId id) const;
    void SetScale(ColliderId id, glm::vec3 scale);
    void SetTrigger(ColliderId id, bool isTrigger);
    bool IsTrigger(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    uint64_t UserData(ColliderId id) const;

    // Bodies. A static collider (BodyKind::None) can be given a body later, e.g. to let it fall.
    void SetBodyKind(ColliderId id, BodyKind kind, float mass);
    BodyKind GetBodyKind(ColliderId id) const;
    void SetKinematic(ColliderId id, bool kinematic); // only for colliders that have a body
    void SetUseGravity(ColliderId id, bool useGravity);
    void AddForce(ColliderId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void SetVelocity(ColliderId id, glm::vec3 velocity);
    glm::vec3 GetVelocity(ColliderId id) const;
    void SetAngularVelocity(ColliderId id, glm::vec3 velocity);

    // One fixed step of dt seconds, then this step's trigger pairs against the last step's.
    void Step(float dt);
    // Queued exits first (in the order they were caused), then the steps' events sorted by ids.
    std::vector<TriggerEvent> TakeTriggerEvents();

    // Queries skip disabled colliders. maxDist is capped at kMaxQueryDistance (pass infinity freely).
    static constexpr float kMaxQueryDistance = 1000.0f;
    std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                  uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
    // One hit per collider (its nearest), nearest first.
    std::vector<RayHit> RayCastAll(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                   uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
    // Colliders already touching the sphere at the origin come first with distance 0, the point at
    // the origin and the normal against dir; then the swept hits, nearest first, one per collider.
    std::vector<RayHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 dir, float maxDist,
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
    // Colliders touching the sphere, sorted by id.
    std::vector<ColliderId> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                          bool hitTriggers = true) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace wag
