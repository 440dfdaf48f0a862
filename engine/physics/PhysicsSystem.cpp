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

// The leaving collider's own object hears its exit later: when that object is being destroyed, its
// remaining components are gone by then and hear nothing.
struct PhysicsSystem::PendingExit {
    Ref<SceneObject> object; // the leaving collider's object
    Ref<Collider> partner;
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
    // Forgotten before any exit hook runs: a hook may switch it back on, under a new serial.
    ColliderId id = collider.m_id;
    uint64_t serial = collider.m_serial;
    collider.m_id = {};
    collider.m_serial = 0;
    m_entries.erase(serial);
    if (!id) return; // never reached the world
    m_world.RemoveCollider(id);
    TakeRemovalExits(collider, serial);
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

void PhysicsSystem::TakeRemovalExits(Collider& leaving, uint64_t serial) {
    auto events = m_world.TakeTriggerEvents();
    for (const TriggerEvent& ev : events) {
        uint64_t partnerKey = ev.triggerUserData == serial ? ev.otherUserData : ev.triggerUserData;
        auto partner = m_entries.find(partnerKey);
        if (partner == m_entries.end()) continue;
        m_pending.push_back(PendingExit{&leaving.Object(), partner->second.collider});
    }
    // The partner side now, while the leaving collider can still be named.
    for (const TriggerEvent& ev : events) {
        uint64_t partnerKey = ev.triggerUserData == serial ? ev.otherUserData : ev.triggerUserData;
        auto partner = m_entries.find(partnerKey);
        if (partner == m_entries.end()) continue;
        Tell(TriggerEventKind::Exit, partner->second.object.Get(), leaving);
    }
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
    for (const TriggerEvent& ev : events) {
        // Either side may have left during an earlier hook; its exit has been told.
        auto a = m_entries.find(ev.triggerUserData);
        auto b = m_entries.find(ev.otherUserData);
        if (a == m_entries.end() || b == m_entries.end()) continue;
        Collider* first = a->second.collider;
        Collider* second = b->second.collider;
        Tell(ev.kind, a->second.object.Get(), *second);
        // The first side's hooks may have switched either collider off; its exit was told then.
        if (!m_entries.count(ev.triggerUserData) || !m_entries.count(ev.otherUserData)) continue;
        Tell(ev.kind, b->second.object.Get(), *first);
    }
}

void PhysicsSystem::FlushPendingExits() {
    if (m_flushing > 0) return; // the outer flush picks up exits queued by hooks
    ++m_flushing;
    while (!m_pending.empty()) {
        std::vector<PendingExit> batch;
        batch.swap(m_pending);
        for (const PendingExit& p : batch)
            if (Collider* partner = p.partner.Get()) Tell(TriggerEventKind::Exit, p.object.Get(), *partner);
    }
    --m_flushing;
}

void PhysicsSystem::OnPhysicsStep(Engine&, double dt) {
    FlushPendingExits();
    PushTransforms();
    m_world.Step(float(dt));
    PullBodies();
    auto events = m_world.TakeTriggerEvents();
    ++m_flushing; // exits caused by these hooks follow the step's events
    DispatchStepEvents(events);
    --m_flushing;
    FlushPendingExits();
}

void PhysicsSystem::OnLateFrame(Engine&) {
    FlushPendingExits();
}

void PhysicsSystem::OnAnimate(Engine&) {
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
