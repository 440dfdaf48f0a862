#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace wag {

struct PhysicsSystem::Entry {
    Collider* collider = nullptr;
    Ref<SceneObject> object;
    ColliderId id;
    uint32_t version = 0; // transform version last pushed or written back
    glm::vec3 scale{1.0f};
    bool trigger = false;
    int layer = 0;
    // The body as last given to the world, to notice rigidbody settings changed at run time.
    BodyKind body = BodyKind::None;
    Ref<Rigidbody> rigidbody;
    bool useGravity = true;
    float mass = 1.0f;
};

// An exit owed to one side of a broken pair. The listener hears it only if it is still alive and
// active when it is told. The other side may be switched off or destroyed by then: a destroyed
// collider stays in memory until the end of the frame, and Forget drops the exit if it goes first.
struct PhysicsSystem::PendingExit {
    Ref<SceneObject> listener;
    Collider* other = nullptr;
};

namespace {

const Rigidbody* LiveRigidbody(const SceneObject& object, const Rigidbody* leaving) {
    for (Rigidbody* rb : object.GetComponents<Rigidbody>())
        if (rb != leaving && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

BodyKind KindOf(const Rigidbody* rb) {
    if (!rb) return BodyKind::None;
    return rb->m_IsKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
}

} // namespace

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

ColliderDesc PhysicsSystem::Describe(Collider& collider, const Entry& entry) const {
    Transform& t = collider.GetTransform();
    ColliderDesc d;
    d.shape = collider.BuildShape();
    d.shape.center = collider.m_Center;
    d.shape.scale = entry.scale;
    d.pose.position = t.Position();
    d.pose.rotation = t.Rotation();
    d.isTrigger = entry.trigger;
    d.body = entry.body;
    d.mass = entry.mass;
    d.useGravity = entry.useGravity;
    d.layer = entry.layer;
    d.userData = collider.m_serial;
    return d;
}

void PhysicsSystem::Register(Collider& collider) {
    if (collider.m_serial) return;
    // Added to the world at the next sync, so fields set right after AddComponent are used.
    Entry entry;
    entry.collider = &collider;
    entry.object = &collider.Object();
    collider.m_serial = m_nextSerial++;
    collider.m_physics = this;
    m_entries.emplace(collider.m_serial, std::move(entry));
    ++m_pendingAdds;
    RefreshBodies(collider.Object());
}

void PhysicsSystem::AddPending() {
    if (m_pendingAdds == 0) return;
    m_pendingAdds = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& e = it->second;
        if (e.id) {
            ++it;
            continue;
        }
        const SceneObject& object = *e.object.Get();
        e.version = object.GetTransform().Version();
        e.scale = object.GetTransform().LossyScale();
        e.trigger = e.collider->m_IsTrigger;
        e.layer = object.Layer();
        if (const Rigidbody* rb = e.rigidbody.Get()) {
            e.body = KindOf(rb);
            e.useGravity = rb->m_UseGravity;
            e.mass = rb->m_Mass;
        }
        e.id = m_world.AddCollider(Describe(*e.collider, e));
        if (!e.id) { // the world logged why; the collider stays out until switched on again
            e.collider->m_serial = 0;
            it = m_entries.erase(it);
            continue;
        }
        e.collider->m_id = e.id;
        ++it;
    }
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (!collider.m_serial) return;
    // Forgotten before any exit is told: a hook may switch it back on, under a new serial.
    ColliderId id = collider.m_id;
    uint64_t serial = collider.m_serial;
    collider.m_id = {};
    collider.m_serial = 0;
    m_entries.erase(serial);
    if (!id) return; // never reached the world
    m_world.RemoveCollider(id);
    QueueRemovalExits(collider, serial);
}

void PhysicsSystem::Rebuild(Collider& collider) {
    Unregister(collider);
    if (collider.IsActiveAndEnabled()) Register(collider);
}

void PhysicsSystem::RefreshBodies(SceneObject& object, const Rigidbody* leaving) {
    const Rigidbody* rb = LiveRigidbody(object, leaving);
    bool first = true;
    for (auto& [serial, e] : m_entries) {
        if (e.object.Get() != &object) continue;
        BodyKind want = first ? KindOf(rb) : BodyKind::None;
        first = false;
        e.rigidbody = want == BodyKind::None ? nullptr : const_cast<Rigidbody*>(rb);
        if (want != BodyKind::None) {
            e.useGravity = rb->m_UseGravity;
            e.mass = rb->m_Mass;
            if (e.id) m_world.SetUseGravity(e.id, e.useGravity);
        }
        if (!e.id) {
            e.body = want;
        } else if (want != e.body) {
            m_world.SetBodyKind(e.id, want, e.mass);
            e.body = want;
        }
    }
}

Collider* PhysicsSystem::BodyCollider(const SceneObject& object) const {
    for (auto& [serial, e] : m_entries)
        if (e.body != BodyKind::None && e.object.Get() == &object) return e.id ? e.collider : nullptr;
    return nullptr;
}

Collider* PhysicsSystem::FromUserData(uint64_t userData) const {
    auto it = m_entries.find(userData);
    return it == m_entries.end() ? nullptr : it->second.collider;
}

Hit PhysicsSystem::ToHit(const RayHit& hit) const {
    Hit out;
    out.collider = FromUserData(hit.userData);
    out.object = out.collider ? &out.collider->Object() : nullptr;
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    return out;
}

void PhysicsSystem::SyncBody(Entry& e) {
    const Rigidbody* rb = e.rigidbody.Get();
    if (!rb) return;
    BodyKind want = KindOf(rb);
    if (rb->m_Mass != e.mass) {
        e.mass = rb->m_Mass;
        m_world.SetBodyKind(e.id, want, e.mass);
        e.body = want;
    } else if (want != e.body) {
        m_world.SetKinematic(e.id, want == BodyKind::Kinematic);
        e.body = want;
    }
    if (rb->m_UseGravity != e.useGravity) {
        e.useGravity = rb->m_UseGravity;
        m_world.SetUseGravity(e.id, e.useGravity);
    }
}

void PhysicsSystem::PushTransforms() {
    AddPending();
    for (auto& [serial, e] : m_entries) {
        SceneObject* object = e.object.Get();
        if (!object) continue;
        const Transform& t = object->GetTransform();
        if (t.Version() != e.version) {
            e.version = t.Version();
            m_world.SetPose(e.id, t.Position(), t.Rotation());
            glm::vec3 scale = t.LossyScale();
            if (scale != e.scale) {
                e.scale = scale;
                m_world.SetScale(e.id, scale);
            }
        }
        if (e.collider->m_IsTrigger != e.trigger) {
            e.trigger = e.collider->m_IsTrigger;
            m_world.SetTrigger(e.id, e.trigger);
        }
        if (object->Layer() != e.layer) {
            e.layer = object->Layer();
            m_world.SetLayer(e.id, e.layer);
        }
        if (e.body != BodyKind::None) SyncBody(e);
    }
}

void PhysicsSystem::PullBodies() {
    for (auto& [serial, e] : m_entries) {
        if (e.body != BodyKind::Dynamic || !e.id) continue;
        SceneObject* object = e.object.Get();
        if (!object) continue;
        Pose pose = m_world.GetPose(e.id);
        Transform& t = object->GetTransform();
        t.SetPosition(pose.position);
        t.SetRotation(pose.rotation);
        e.version = t.Version();
    }
}

void PhysicsSystem::QueueRemovalExits(Collider& leaving, uint64_t serial) {
    // Queued, never told here: the caller may be a hook in the middle of its own code. Each pair's
    // exit goes to the trigger side first, as a step's events do.
    for (const TriggerEvent& ev : m_world.TakeTriggerEvents()) {
        const bool leavingLeads = ev.triggerUserData == serial;
        auto partner = m_entries.find(leavingLeads ? ev.otherUserData : ev.triggerUserData);
        if (partner == m_entries.end()) continue;
        Collider* first = leavingLeads ? &leaving : partner->second.collider;
        Collider* second = leavingLeads ? partner->second.collider : &leaving;
        const auto [firstHeard, secondHeard] = HeardEnter(ev);
        if (firstHeard) m_pending.push_back({&first->Object(), second});
        if (secondHeard) m_pending.push_back({&second->Object(), first});
    }
}

std::pair<bool, bool> PhysicsSystem::HeardEnter(const TriggerEvent& exit) const {
    if (!m_dispatching) return {true, true};
    // A pair that entered this step and broke before its enter was told gives no exit to that side.
    const std::vector<TriggerEvent>& events = *m_dispatching;
    for (size_t i = m_dispatchIndex; i < events.size(); ++i) {
        const TriggerEvent& ev = events[i];
        if (ev.kind != TriggerEventKind::Enter || ev.triggerUserData != exit.triggerUserData ||
            ev.otherUserData != exit.otherUserData)
            continue;
        const bool now = i == m_dispatchIndex;
        return {now, now && m_dispatchSecond};
    }
    return {true, true}; // entered in an earlier step, or told already
}

void PhysicsSystem::Tell(TriggerEventKind kind, SceneObject* object, Collider& other) {
    if (!object || !object->ActiveInHierarchy()) return;
    // Objects of a scene being unloaded are on their way out with everything around them.
    if (object->GetScene() && !object->GetScene()->IsLoaded()) return;
    // Snapshot: hooks may add, remove or destroy components.
    std::vector<Ref<Component>> components;
    components.reserve(object->Components().size());
    for (auto& c : object->Components())
        components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (kind) {
        case TriggerEventKind::Enter:
            ComponentHooks::TriggerEnter(*c, other);
            break;
        case TriggerEventKind::Stay:
            ComponentHooks::TriggerStay(*c, other);
            break;
        case TriggerEventKind::Exit:
            ComponentHooks::TriggerExit(*c, other);
            break;
        }
    }
}

void PhysicsSystem::DispatchStepEvents(const std::vector<TriggerEvent>& events) {
    // Both sides as they were after the step, so a pair's exit is still told when one side leaves in
    // an earlier hook (its memory stays until the end of the frame).
    struct Sides {
        Collider* first = nullptr;
        Collider* second = nullptr;
        Ref<SceneObject> firstObject, secondObject;
    };
    std::vector<Sides> sides(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        auto a = m_entries.find(events[i].triggerUserData);
        auto b = m_entries.find(events[i].otherUserData);
        if (a != m_entries.end() && b != m_entries.end())
            sides[i] = {a->second.collider, b->second.collider, a->second.object, b->second.object};
    }
    // An enter or stay is told only while both sides are in: one that left has its exit queued.
    auto stillMet = [&](const TriggerEvent& ev) {
        return ev.kind == TriggerEventKind::Exit ||
               (m_entries.count(ev.triggerUserData) && m_entries.count(ev.otherUserData));
    };
    m_dispatching = &events;
    for (size_t i = 0; i < events.size(); ++i) {
        const TriggerEvent& ev = events[i];
        const Sides& s = sides[i];
        m_dispatchIndex = i;
        m_dispatchSecond = false;
        if (!s.first || !stillMet(ev)) continue;
        Tell(ev.kind, s.firstObject.Get(), *s.second);
        if (!stillMet(ev)) continue; // the first side's hooks switched a side off
        m_dispatchSecond = true;
        Tell(ev.kind, s.secondObject.Get(), *s.first);
    }
    m_dispatching = nullptr;
}

void PhysicsSystem::FlushPendingExits() {
    // Exits caused by these hooks wait for the next round, so no hook runs inside another. Collider
    // memory is only released at the end of the frame, never inside a hook, so the batch stays valid.
    while (!m_pending.empty()) {
        std::vector<PendingExit> batch;
        batch.swap(m_pending);
        for (const PendingExit& p : batch)
            if (p.other) Tell(TriggerEventKind::Exit, p.listener.Get(), *p.other);
    }
}

void PhysicsSystem::Forget(const Collider& collider) {
    std::erase_if(m_pending, [&](const PendingExit& p) { return p.other == &collider; });
}

void PhysicsSystem::OnPhysicsStep(Engine&, double dt) {
    // Exits owed since the last pass come before this step's events, and before the world steps so
    // what their hooks change counts in it.
    FlushPendingExits();
    PushTransforms();
    m_world.Step(float(dt));
    PullBodies();
    DispatchStepEvents(m_world.TakeTriggerEvents());
    FlushPendingExits();
}

// The late passes tell exits caused by frame hooks, routines, tweens and animation events while a
// destroyed side is still in memory; the next step would come after the end of the frame releases it.
void PhysicsSystem::OnLateFrame(Engine&) {
    FlushPendingExits();
}

void PhysicsSystem::OnFrameEnd(Engine&) {
    FlushPendingExits();
}

namespace Physics {

namespace {
PhysicsSystem& System() {
    auto& physics = Engine::Current().Service<PhysicsSystem>();
    physics.PushTransforms();
    return physics;
}

std::vector<Hit> ToHits(const PhysicsSystem& physics, const std::vector<RayHit>& hits) {
    std::vector<Hit> out;
    out.reserve(hits.size());
    for (const RayHit& h : hits)
        if (Hit hit = physics.ToHit(h); hit.collider) out.push_back(hit);
    return out;
}
} // namespace

std::optional<Hit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    auto& physics = System();
    auto hit = physics.World().RayCast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
    if (!hit) return std::nullopt;
    Hit out = physics.ToHit(*hit);
    if (!out.collider) return std::nullopt;
    return out;
}

std::vector<Hit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    auto& physics = System();
    return ToHits(physics,
                  physics.World().RayCastAll(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers));
}

std::vector<Hit> SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                               bool hitTriggers) {
    auto& physics = System();
    return ToHits(physics, physics.World().SphereCastAll(ray.origin, radius, ray.direction, maxDistance,
                                                         layerMask, hitTriggers));
}

std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask, bool hitTriggers) {
    auto& physics = System();
    std::vector<Collider*> out;
    for (ColliderId id : physics.World().OverlapSphere(center, radius, layerMask, hitTriggers))
        if (Collider* c = physics.FromUserData(physics.World().UserData(id))) out.push_back(c);
    return out;
}

void SetGravity(glm::vec3 gravity) {
    Engine::Current().Service<PhysicsSystem>().World().SetGravity(gravity);
}

} // namespace Physics

} // namespace wag
