#pragma once
// The engine's physics service: owns the world, keeps colliders in step with their objects and
// hands trigger events to the components of both objects.
//
// Each fixed step: exits queued since the last pass are told, moved transforms are pushed into the
// world (teleports), the world steps 0.02 s, dynamic bodies' poses are written back to their
// transforms, then trigger enter / stay / exit go to every enabled component on active objects of
// both sides. A collider switched off, deactivated or destroyed while overlapping gives an exit to
// both sides, never inside the call that switched it off: after the step's events when a hook did
// it, else at the next step (before its events) or the frame's late pass, whichever comes first.
#include "engine/core/EngineSystem.h"
#include "engine/core/Ray.h"
#include "engine/physics/PhysicsWorld.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace wag {

class Collider;
class Component;
class Rigidbody;
class SceneObject;

struct Hit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsSystem : public EngineSystem {
public:
    int FrameOrder() const override { return SystemOrder::PHYSICS; }
    PhysicsSystem();
    ~PhysicsSystem() override;

    PhysicsWorld& World() { return m_world; }
    void OnPhysicsStep(Engine& engine, double dt) override;
    void OnLateFrame(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;

    // Called by colliders and rigidbodies as they are switched on and off.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Rebuild(Collider& collider);
    // leaving: a rigidbody being switched off (it may still look enabled inside its OnDisable).
    void RefreshBodies(SceneObject& object, const Rigidbody* leaving = nullptr);
    // The collider carrying the object's body, or null.
    Collider* BodyCollider(const SceneObject& object) const;

    // Puts colliders switched on since the last sync into the world.
    void AddPending();
    // Pushes transforms that moved since the last push (queries call it so they see this frame).
    void PushTransforms();
    Collider* FromUserData(uint64_t userData) const;
    Hit ToHit(const RayHit& hit) const;
    size_t ColliderCount() const { return m_entries.size(); }

private:
    struct Entry;
    struct PendingExit;
    friend class Collider;

    ColliderDesc Describe(Collider& collider, const Entry& entry) const;
    void PullBodies();
    void SyncBody(Entry& entry);
    void QueueRemovalExits(Collider& leaving, uint64_t serial);
    // Whether each side of a pair has heard its enter yet, judged against the dispatch running now.
    std::pair<bool, bool> HeardEnter(const TriggerEvent& exit) const;
    void DispatchStepEvents(const std::vector<TriggerEvent>& events);
    void FlushPendingExits();
    // A collider's memory is going: exits still naming it are dropped.
    void Forget(const Collider& collider);
    // Runs the hook on every enabled component of an active object.
    static void Tell(TriggerEventKind kind, SceneObject* object, Collider& other);

    PhysicsWorld m_world;
    std::map<uint64_t, Entry> m_entries; // by serial: registration order
    std::vector<PendingExit> m_pending;
    // The step's events while they are being told, the one being told and whether its second side is.
    const std::vector<TriggerEvent>* m_dispatching = nullptr;
    size_t m_dispatchIndex = 0;
    bool m_dispatchSecond = false;
    uint64_t m_nextSerial = 1;
    size_t m_pendingAdds = 0;
};

// Component-level queries on the current engine's physics. Layer masks are `1 << object layer`.
namespace Physics {
std::optional<Hit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask = kAllLayers,
                           bool hitTriggers = true);
std::vector<Hit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask = kAllLayers,
                            bool hitTriggers = true);
// Nearest first; colliders touching the sphere at the origin first with distance 0.
std::vector<Hit> SphereCastAll(const Ray& ray, float radius, float maxDistance,
                               uint32_t layerMask = kAllLayers, bool hitTriggers = true);
std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                     bool hitTriggers = true);
void SetGravity(glm::vec3 gravity);
} // namespace Physics

// Registers the collider and rigidbody component types with their template fields.
void RegisterPhysicsTypes();

} // namespace wag
