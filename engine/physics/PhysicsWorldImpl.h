#pragma once
// Inside of PhysicsWorld: the Bullet objects and one entry per collider. Shared by the world's
// source files only.
#include "engine/physics/BulletShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerTracker.h"
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_map>

namespace wag {

struct ColliderEntry {
    ColliderId id;
    uint64_t userData = 0;
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    bool useGravity = true;
    BodyKind kind = BodyKind::None;
    float mass = 1.0f;
    ShapeDesc shapeDesc; // kept to rebuild the shape on a scale change
    std::unique_ptr<BulletShape> shape;
    std::unique_ptr<btRigidBody> body; // every collider is a rigid body; static ones have no mass
};

// Triggers never take part in Bullet's own contact pass: their overlaps are confirmed after the step.
class StepDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    ColliderEntry* Find(ColliderId id) const;
    ColliderEntry* FindOrLog(ColliderId id, const char* what) const;
    static ColliderEntry* EntryOf(const btCollisionObject* object);

    void Insert(ColliderEntry& e); // into the Bullet world with the groups its kind and trigger flag give
    void Extract(ColliderEntry& e);
    void Reinsert(ColliderEntry& e);
    void ApplyBodyKind(ColliderEntry& e);
    void ApplyGravity(ColliderEntry& e);
    void WakeAround(const btCollisionObject* object);
    bool Touching(const btCollisionObject* a, const btCollisionObject* b) const;
    bool Accepts(const btCollisionObject* object, uint32_t layerMask, bool hitTriggers) const;
    std::vector<const btCollisionObject*> OverlapObjects(glm::vec3 center, float radius, uint32_t layerMask,
                                                         bool hitTriggers) const;
    void CollectTriggerPairs();

    btDefaultCollisionConfiguration config;
    StepDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::unordered_map<uint32_t, std::unique_ptr<ColliderEntry>> colliders;
    uint32_t nextId = 1;
    TriggerTracker triggers;
};

} // namespace wag
