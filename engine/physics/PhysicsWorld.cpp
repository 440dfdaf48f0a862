/*
 * Wraps a Bullet dynamics world behind plain ids. Each collider is one heap entry with its shape
 * and rigid body, found by id from the caller's side and through the body's user pointer from
 * Bullet's side. Setters change the entry, then the body, which leaves the world and comes back
 * when its shape, kind or trigger flag changes. Step runs one simulation step and then tests
 * trigger pairs itself, because Bullet's contact pass skips them. The events wait in the tracker
 * until TakeTriggerEvents fetches them.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <string>

namespace wag {

namespace {

// Broadphase groups. Static and kinematic colliders need not meet each other (nothing would happen),
// but triggers must meet everything, static ones included.
constexpr int kGroupStatic = 1 << 0;
constexpr int kGroupKinematic = 1 << 1;
constexpr int kGroupDynamic = 1 << 2;
constexpr int kGroupTrigger = 1 << 3;
constexpr int kGroupAll = kGroupStatic | kGroupKinematic | kGroupDynamic | kGroupTrigger;

// The trigger flag wins over the body kind, so a dynamic trigger sits in the trigger group. Bullet
// takes the group when a body is added, so a change of either needs Extract and Insert.
int GroupOf(const ColliderEntry& e) {
    if (e.isTrigger) return kGroupTrigger;
    switch (e.kind) {
    case BodyKind::None:
        return kGroupStatic;
    case BodyKind::Kinematic:
        return kGroupKinematic;
    case BodyKind::Dynamic:
        return kGroupDynamic;
    }
    return kGroupStatic;
}

// Bullet pairs two bodies only when each one's group is in the other's mask. Static and kinematic
// bodies get 4 | 8 = 12, so static (1) against kinematic (2) gives 1 & 12 = 0 and no pair, while a
// trigger (8) gives 8 & 12 = 8 and passes.
int MaskOf(const ColliderEntry& e) {
    if (e.isTrigger || e.kind == BodyKind::Dynamic) return kGroupAll;
    return kGroupDynamic | kGroupTrigger;
}

// Records whether the exact test found any touching point; the points themselves are not needed.
class TouchResult : public btManifoldResult {
public:
    using btManifoldResult::btManifoldResult;
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) touching = true;
    }
    bool touching = false;
};

std::string IdText(ColliderId id) {
    return std::to_string(id.value);
}

} // namespace

// A pair refused here stays in the broadphase cache, where CollectTriggerPairs still finds it;
// only the contact points and the solver's response are skipped.
bool StepDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

PhysicsWorld::Impl::Impl() {
    world.setGravity(ToBt(gravity));
}

// Members die in reverse order, so colliders goes before world. Bodies must leave first, or the
// world's destructor would touch freed ones.
PhysicsWorld::Impl::~Impl() {
    for (auto& [id, e] : colliders)
        if (e->body->isInWorld()) world.removeRigidBody(e->body.get());
}

ColliderEntry* PhysicsWorld::Impl::Find(ColliderId id) const {
    auto it = colliders.find(id.value);
    return it == colliders.end() ? nullptr : it->second.get();
}

ColliderEntry* PhysicsWorld::Impl::FindOrLog(ColliderId id, const char* what) const {
    ColliderEntry* e = Find(id);
    if (!e) Log::Error(std::string("physics: ") + what + " on unknown collider " + IdText(id));
    return e;
}

// Relies on AddCollider having stored the entry's address in the body. Entries are held by
// unique_ptr, so that address survives a rehash of the map.
ColliderEntry* PhysicsWorld::Impl::EntryOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderEntry*>(object->getUserPointer()) : nullptr;
}

// Does nothing for a disabled collider or one already inside, so setters can call it without
// checking. Kind and trigger flag must be applied before, since the groups and Bullet's list of
// non-static bodies are settled on adding.
void PhysicsWorld::Impl::Insert(ColliderEntry& e) {
    if (!e.enabled || e.body->isInWorld()) return;
    world.addRigidBody(e.body.get(), GroupOf(e), MaskOf(e));
    ApplyGravity(e); // adding resets a dynamic body's gravity to the world's
    world.updateSingleAabb(e.body.get());
}

void PhysicsWorld::Impl::Extract(ColliderEntry& e) {
    if (e.body->isInWorld()) world.removeRigidBody(e.body.get());
}

void PhysicsWorld::Impl::Reinsert(ColliderEntry& e) {
    Extract(e);
    Insert(e);
}

// Brings flags, mass, inertia and activation in line with e.kind. It leaves the broadphase groups
// alone, so a change of kind must happen between Extract and Insert, as in SetBodyKind. Inertia
// comes from the shape, which is why SetScale calls this too.
void PhysicsWorld::Impl::ApplyBodyKind(ColliderEntry& e) {
    btRigidBody& b = *e.body;
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (e.kind == BodyKind::None) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (e.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);

    if (e.kind == BodyKind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        e.shape->Root()->calculateLocalInertia(e.mass, inertia);
        b.setMassProps(e.mass, inertia);
        // Plain activate cannot leave DISABLE_DEACTIVATION, the state a kinematic body is given
        // below, so without the forced change a body turned dynamic would never fall asleep.
        b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    } else {
        // Zero mass is Bullet's mark for a body that forces cannot move. The speeds are cleared as
        // well, or a falling body turned static would go on reporting its old speed through
        // GetVelocity.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        // A still kinematic body would fall asleep and then ignore being moved.
        b.forceActivationState(e.kind == BodyKind::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    b.updateInertiaTensor();
    // No velocity spike from wherever the body was before it became kinematic.
    b.setInterpolationWorldTransform(b.getWorldTransform());
}

void PhysicsWorld::Impl::ApplyGravity(ColliderEntry& e) {
    btRigidBody& b = *e.body;
    const bool on = e.useGravity && e.kind == BodyKind::Dynamic;
    b.setFlags(on ? (b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (b.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    b.setGravity(on ? ToBt(gravity) : btVector3(0, 0, 0));
}

// Call it before Extract or a move: it needs the broadphase handle, and the box is taken at the
// current pose. With the slack, a box from -0.5 to 0.5 searches -0.55 to 0.55, so a body resting
// across a small gap is woken too.
void PhysicsWorld::Impl::WakeAround(const btCollisionObject* object) {
    // Bodies resting on something that moves away or vanishes would sleep in mid-air otherwise.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!other->isStaticOrKinematicObject()) other->activate(true);
            return true;
        }
    } waker;
    if (!object->getBroadphaseHandle()) return;
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(lo - slack, hi + slack, waker);
}

bool PhysicsWorld::Impl::Touching(const btCollisionObject* a, const btCollisionObject* b) const {
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    if (sa->isConvex() && sb->isConvex()) {
        // A yes/no is all a trigger needs: plain GJK on the shapes without margins, then the margins
        // added back, skips the penetration depth search that most trigger pairs would cost.
        auto* ca = static_cast<const btConvexShape*>(sa);
        auto* cb = static_cast<const btConvexShape*>(sb);
        btGjkEpaSolver2::sResults r;
        const btVector3 guess = b->getWorldTransform().getOrigin() - a->getWorldTransform().getOrigin();
        // To this test a sphere is a bare point, since its margin is its radius. Two spheres of
        // radius 0.5 with centres 0.9 apart give a distance of 0.9, within 0.5 + 0.5 = 1.0, so
        // they touch.
        if (btGjkEpaSolver2::Distance(ca, a->getWorldTransform(), cb, b->getWorldTransform(), guess, r))
            return r.distance <= ca->getMargin() + cb->getMargin();
        // Distance also returns false when the cores themselves overlap; the status tells that
        // certain touch from a solver that gave up.
        if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
        // GJK gave up: let Bullet's own pair algorithm decide.
    }
    btCollisionObjectWrapper wa(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    // Bullet's pair algorithms want a mutable dispatcher; this only borrows its pools.
    auto& d = const_cast<StepDispatcher&>(dispatcher);
    btCollisionAlgorithm* algorithm = d.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    TouchResult result(&wa, &wb);
    algorithm->processCollision(&wa, &wb, world.getDispatchInfo(), &result);
    // The algorithm was built inside the dispatcher's pool, so its destructor is run by hand
    // before the memory goes back there.
    algorithm->~btCollisionAlgorithm();
    d.freeCollisionAlgorithm(algorithm);
    return result.touching;
}

void PhysicsWorld::Impl::CollectTriggerPairs() {
    // Bounds moved during the step's integration: refresh them and the pair cache first.
    world.updateAabbs();
    world.computeOverlappingPairs();
    triggers.BeginStep();
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
        const btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        ColliderEntry* e0 = EntryOf(o0);
        ColliderEntry* e1 = EntryOf(o1);
        if (!e0 || !e1 || (!e0->isTrigger && !e1->isTrigger)) continue;
        // The pair cache drops stale pairs lazily: check the boxes before the exact test.
        if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) continue;
        if (!Touching(o0, o1)) continue;
        triggers.AddOverlap({e0->id, e0->userData, e0->isTrigger}, {e1->id, e1->userData, e1->isTrigger});
    }
    triggers.EndStep();
}

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    m_impl->gravity = gravity;
    m_impl->world.setGravity(ToBt(gravity));
    // The Bullet world only tells awake bodies; sleeping ones must wake to the new pull too.
    for (auto& [id, e] : m_impl->colliders) {
        m_impl->ApplyGravity(*e);
        if (e->kind == BodyKind::Dynamic) e->body->activate(true);
    }
}

glm::vec3 PhysicsWorld::Gravity() const {
    return m_impl->gravity;
}

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc) {
    if (desc.layer < 0 || desc.layer > 31) {
        Log::Error("physics: collider layer " + std::to_string(desc.layer) + " is outside 0..31");
        return {};
    }
    auto shape = BuildBulletShape(desc.shape);
    if (!shape) return {};

    auto e = std::make_unique<ColliderEntry>();
    e->id = ColliderId{m_impl->nextId++};
    e->userData = desc.userData;
    e->layer = desc.layer;
    e->isTrigger = desc.isTrigger;
    e->enabled = desc.enabled;
    e->useGravity = desc.useGravity;
    e->kind = desc.body;
    // Zero, negative and NaN masses all become 1, since Bullet would treat a dynamic body of mass
    // 0 as static.
    e->mass = desc.mass > 0 ? desc.mass : 1.0f;
    if (e->kind == BodyKind::Dynamic && shape->IsConcave()) {
        Log::Error("physics: a triangle mesh cannot be a dynamic body; collider " + IdText(e->id) +
                   " is kinematic instead (use a convex hull to let it fall)");
        e->kind = BodyKind::Kinematic;
    }
    e->shapeDesc = desc.shape;
    e->shape = std::move(shape);

    // Built with mass 0 and no motion state: ApplyBodyKind sets the real mass below, and the pose
    // lives in the body's own transform, which GetPose reads.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e->shape->Root());
    info.m_startWorldTransform = ToBt(desc.pose.position, desc.pose.rotation);
    e->body = std::make_unique<btRigidBody>(info);
    e->body->setUserPointer(e.get());
    e->body->setUserIndex(static_cast<int>(e->id.value));
    m_impl->ApplyBodyKind(*e);
    m_impl->Insert(*e);

    const ColliderId id = e->id;
    m_impl->colliders.emplace(id.value, std::move(e));
    return id;
}

// The order matters: the tracker drops the id first, waking needs the body still in the
// broadphase, and the body must be out of the world before erase destroys it.
void PhysicsWorld::RemoveCollider(ColliderId id) {
    ColliderEntry* e = m_impl->FindOrLog(id, "RemoveCollider");
    if (!e) return;
    m_impl->triggers.Drop(id);
    m_impl->WakeAround(e->body.get());
    m_impl->Extract(*e);
    m_impl->colliders.erase(id.value);
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetEnabled");
    if (!e || e->enabled == enabled) return;
    e->enabled = enabled;
    if (enabled) {
        m_impl->Insert(*e);
        if (e->kind == BodyKind::Dynamic) e->body->activate(true);
        return;
    }
    m_impl->triggers.Drop(id);
    m_impl->WakeAround(e->body.get());
    m_impl->Extract(*e);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const ColliderEntry* e = m_impl->Find(id);
    return e && e->enabled;
}

bool PhysicsWorld::Contains(ColliderId id) const {
    return m_impl->Find(id) != nullptr;
}

size_t PhysicsWorld::ColliderCount() const {
    return m_impl->colliders.size();
}

// Moving a kinematic body 0.1 along x before a 0.02 s step makes Bullet read its speed as 0.1 /
// 0.02 = 5. A dynamic body keeps the velocity it had through the teleport.
void PhysicsWorld::SetPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetPose");
    if (!e) return;
    btRigidBody& b = *e->body;
    // Wakes sleepers at the old place, so this has to run before the transform changes.
    m_impl->WakeAround(&b);
    b.setWorldTransform(ToBt(position, rotation));
    // A kinematic body keeps its old interpolation pose so the step derives its velocity from the move
    // and pushes what it sweeps into; anything else simply appears at the new place.
    if (e->kind != BodyKind::Kinematic) b.setInterpolationWorldTransform(b.getWorldTransform());
    if (e->kind == BodyKind::Dynamic) b.activate(true);
    if (b.isInWorld()) m_impl->world.updateSingleAabb(&b);
}

Pose PhysicsWorld::GetPose(ColliderId id) const {
    const ColliderEntry* e = m_impl->FindOrLog(id, "GetPose");
    if (!e) return {};
    const btTransform& t = e->body->getWorldTransform();
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

// The scale replaces the stored one and does not multiply it: 2 given twice is still 2. The new
// shape is built first, so a failure keeps the old one.
void PhysicsWorld::SetScale(ColliderId id, glm::vec3 scale) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetScale");
    if (!e) return;
    ShapeDesc desc = e->shapeDesc;
    desc.scale = scale;
    auto shape = BuildBulletShape(desc);
    if (!shape) return;
    // Out of the world while the shape changes, so no pair keeps an algorithm built for the old one.
    m_impl->WakeAround(e->body.get());
    m_impl->Extract(*e);
    // Point the body at the new shape before the assignment below frees the old one.
    e->body->setCollisionShape(shape->Root());
    e->shape = std::move(shape);
    e->shapeDesc = desc;
    m_impl->ApplyBodyKind(*e);
    m_impl->Insert(*e);
}

// Reinserting does not call triggers.Drop, so no exit is queued here; pairs are judged again by
// the next CollectTriggerPairs.
void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetTrigger");
    if (!e || e->isTrigger == isTrigger) return;
    e->isTrigger = isTrigger;
    const int flags = e->body->getCollisionFlags();
    e->body->setCollisionFlags(isTrigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                         : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE));
    m_impl->Reinsert(*e); // its groups depend on the flag
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderEntry* e = m_impl->Find(id);
    return e && e->isTrigger;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetLayer");
    if (!e) return;
    if (layer < 0 || layer > 31) {
        Log::Error("physics: collider layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    e->layer = layer;
}

uint64_t PhysicsWorld::UserData(ColliderId id) const {
    const ColliderEntry* e = m_impl->Find(id);
    return e ? e->userData : 0;
}

// A mesh asked to be dynamic is refused and keeps its kind and mass, unlike in AddCollider, where
// it falls back to kinematic. A mass of zero or less keeps the stored one.
void PhysicsWorld::SetBodyKind(ColliderId id, BodyKind kind, float mass) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetBodyKind");
    if (!e) return;
    if (kind == BodyKind::Dynamic && e->shape->IsConcave()) {
        Log::Error("physics: a triangle mesh cannot be a dynamic body (collider " + IdText(id) + ")");
        return;
    }
    if (mass > 0) e->mass = mass;
    if (e->kind == kind) {
        if (kind == BodyKind::Dynamic) m_impl->ApplyBodyKind(*e); // new mass only
        return;
    }
    m_impl->Extract(*e);
    e->kind = kind;
    m_impl->ApplyBodyKind(*e);
    m_impl->Insert(*e);
}

BodyKind PhysicsWorld::GetBodyKind(ColliderId id) const {
    const ColliderEntry* e = m_impl->Find(id);
    return e ? e->kind : BodyKind::None;
}

void PhysicsWorld::SetKinematic(ColliderId id, bool kinematic) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetKinematic");
    if (!e) return;
    if (e->kind == BodyKind::None) {
        Log::Error("physics: SetKinematic on collider " + IdText(id) + ", which has no body");
        return;
    }
    SetBodyKind(id, kinematic ? BodyKind::Kinematic : BodyKind::Dynamic, e->mass);
}

// The choice is stored for a kinematic body too and takes effect once it becomes dynamic. Waking
// matters because a sleeping body would hang in place.
void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetUseGravity");
    if (!e) return;
    e->useGravity = useGravity;
    m_impl->ApplyGravity(*e);
    if (e->kind == BodyKind::Dynamic) e->body->activate(true);
}

void PhysicsWorld::AddForce(ColliderId id, glm::vec3 force, ForceMode mode) {
    ColliderEntry* e = m_impl->FindOrLog(id, "AddForce");
    if (!e || e->kind != BodyKind::Dynamic) return; // only simulated bodies feel forces
    e->body->activate(true);
    // An impulse changes the velocity now, a force only builds up until the next step. For mass 2
    // and a value of 10, the impulse adds 10 / 2 = 5 to the speed, while the force adds 10 / 2 *
    // 0.02 = 0.1 over a 0.02 s step.
    if (mode == ForceMode::Impulse)
        e->body->applyCentralImpulse(ToBt(force));
    else
        e->body->applyCentralForce(ToBt(force));
}

void PhysicsWorld::SetVelocity(ColliderId id, glm::vec3 velocity) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetVelocity");
    if (!e || e->kind != BodyKind::Dynamic) return;
    e->body->activate(true);
    e->body->setLinearVelocity(ToBt(velocity));
}

glm::vec3 PhysicsWorld::GetVelocity(ColliderId id) const {
    const ColliderEntry* e = m_impl->Find(id);
    return e ? ToGlm(e->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, glm::vec3 velocity) {
    ColliderEntry* e = m_impl->FindOrLog(id, "SetAngularVelocity");
    if (!e || e->kind != BodyKind::Dynamic) return;
    e->body->activate(true);
    e->body->setAngularVelocity(ToBt(velocity));
}

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is refused too.
    if (!(dt > 0)) {
        Log::Error("physics: Step needs a positive time");
        return;
    }
    // Zero sub-steps: exactly one step of dt, no interpolation. Nothing in here calls back into us,
    // so the world cannot change under Bullet's feet.
    m_impl->world.stepSimulation(dt, 0);
    m_impl->CollectTriggerPairs();
}

std::vector<TriggerEvent> PhysicsWorld::TakeTriggerEvents() {
    return m_impl->triggers.Take();
}

} // namespace wag
