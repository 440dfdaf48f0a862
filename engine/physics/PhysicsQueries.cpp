// Ray casts, sphere casts and overlaps of PhysicsWorld.
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace wag {

namespace {

// Per collider, its nearest hit. Keyed by id so equal distances still come out in a fixed order.
struct NearestHits {
    struct Hit {
        float fraction;
        glm::vec3 point;
        glm::vec3 normal;
        uint64_t userData;
    };
    std::map<uint32_t, Hit> byId;

    // Keeps the smallest fraction per collider, since a mesh can report several triangles for one
    // cast: 0.6 followed by 0.4 leaves 0.4, and a tie keeps the first.
    void Add(const btCollisionObject* object, float fraction, const btVector3& point,
             const btVector3& normal) {
        const ColliderEntry* e = PhysicsWorld::Impl::EntryOf(object);
        if (!e) return;
        auto [it, fresh] =
            byId.try_emplace(e->id.value, Hit{fraction, ToGlm(point), ToGlm(normal), e->userData});
        if (!fresh && fraction < it->second.fraction)
            it->second = {fraction, ToGlm(point), ToGlm(normal), e->userData};
    }

    // Turns fractions into distances, so 0.25 of a 40 unit cast becomes 10. The length must be the
    // capped one the cast was made with.
    std::vector<RayHit> Sorted(float length) const {
        std::vector<RayHit> out;
        out.reserve(byId.size());
        for (const auto& [id, h] : byId)
            out.push_back({ColliderId{id}, h.userData, h.point, h.normal, h.fraction * length});
        // Has to be a stable sort: a plain one could shuffle equal distances and lose the id order
        // the map gives.
        std::stable_sort(out.begin(), out.end(),
                         [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
        return out;
    }
};

// A local normal is turned by the basis alone, without the translation, because it is a direction
// and not a point.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Collects every ray hit. It never lowers m_closestHitFraction: Bullet skips hits beyond it.
struct AllRayHits : btCollisionWorld::RayResultCallback {
    AllRayHits(const PhysicsWorld::Impl& world, uint32_t mask, bool triggers)
        : m_world(world), m_mask(mask), m_triggers(triggers) {}
    // Stands in for Bullet's own group and mask test, so layers and triggers are filtered before
    // the exact ray test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return m_world.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_mask,
                               m_triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        // Both ends must be set before the cast starts, as the hit point is interpolated between
        // them; fraction 0.5 lies halfway.
        const btVector3 point = m_from.lerp(m_to, r.m_hitFraction);
        hits.Add(r.m_collisionObject, r.m_hitFraction, point,
                 WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace));
        // Bullet takes the returned value as its new cut-off, so returning the hit's fraction here
        // could drop colliders behind it.
        return m_closestHitFraction;
    }
    const PhysicsWorld::Impl& m_world;
    uint32_t m_mask;
    bool m_triggers;
    btVector3 m_from, m_to;
    NearestHits hits;
};

// The same for sphere sweeps; the same rule about the closest-hit fraction holds.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    AllSweepHits(const PhysicsWorld::Impl& world, uint32_t mask, bool triggers)
        : m_world(world), m_mask(mask), m_triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return m_world.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_mask,
                               m_triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The point is used as it stands, since Bullet's sweep gives it in world space despite its
        // name; only the normal may need turning.
        hits.Add(r.m_hitCollisionObject, r.m_hitFraction, r.m_hitPointLocal,
                 WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace));
        return m_closestHitFraction;
    }
    const PhysicsWorld::Impl& m_world;
    uint32_t m_mask;
    bool m_triggers;
    NearestHits hits;
};

// Everything whose bounds meet the box, filtered as the query asks; the exact test comes after.
struct BoundsCandidates : btBroadphaseAabbCallback {
    BoundsCandidates(const PhysicsWorld::Impl& world, uint32_t mask, bool triggers)
        : m_world(world), m_mask(mask), m_triggers(triggers) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (m_world.Accepts(object, m_mask, m_triggers)) found.push_back(object);
        return true;
    }
    const PhysicsWorld::Impl& m_world;
    uint32_t m_mask;
    bool m_triggers;
    std::vector<const btCollisionObject*> found;
};

bool Usable(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Normalised direction and capped length; false when there is nothing to cast.
bool PrepareCast(glm::vec3 origin, glm::vec3& dir, float& maxDist) {
    // An infinite maxDist passes and is capped below, but NaN is refused. A direction shorter than
    // 1e-6 counts as none.
    if (!Usable(origin) || !Usable(dir) || glm::length(dir) < 1e-6f || std::isnan(maxDist)) return false;
    dir = glm::normalize(dir);
    maxDist = std::min(maxDist, PhysicsWorld::kMaxQueryDistance);
    // Zero and negative distances fail here, when dir has already been normalised.
    return maxDist > 0;
}

} // namespace

// The one filter behind the ray, sweep and overlap callbacks, so they agree on what can be hit.
bool PhysicsWorld::Impl::Accepts(const btCollisionObject* object, uint32_t layerMask,
                                 bool hitTriggers) const {
    const ColliderEntry* e = EntryOf(object);
    if (!e || !e->enabled) return false;
    // Layer 3 tests the mask against 8. The shift needs a layer from 0 to 31.
    if (!(layerMask & (1u << e->layer))) return false;
    return hitTriggers || !e->isTrigger;
}

// Works in two stages: the broadphase gathers objects whose bounds meet the sphere's box, then
// Touching keeps the real contacts. The result is in no promised order, so callers sort it by id.
std::vector<const btCollisionObject*> PhysicsWorld::Impl::OverlapObjects(glm::vec3 center, float radius,
                                                                         uint32_t layerMask,
                                                                         bool hitTriggers) const {
    // The negated comparison also refuses a NaN radius.
    if (!Usable(center) || !(radius > 0)) return {};
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it cannot turn up among its own candidates.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // The same exact test the trigger pass uses, so a query and a trigger agree on every edge.
    BoundsCandidates candidates(*this, layerMask, hitTriggers);
    const btVector3 reach(radius, radius, radius);
    const_cast<btDbvtBroadphase&>(broadphase)
        .aabbTest(ToBt(center) - reach, ToBt(center) + reach, candidates);
    std::vector<const btCollisionObject*> out;
    for (const btCollisionObject* object : candidates.found)
        if (Touching(&probe, object)) out.push_back(object);
    return out;
}

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                            uint32_t layerMask, bool hitTriggers) const {
    // Taking the head of the full sorted list makes a tie go to the lowest id, the same hit
    // RayCastAll puts first.
    std::vector<RayHit> all = RayCastAll(origin, dir, maxDist, layerMask, hitTriggers);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<RayHit> PhysicsWorld::RayCastAll(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                             uint32_t layerMask, bool hitTriggers) const {
    if (!PrepareCast(origin, dir, maxDist)) return {};
    AllRayHits cb(*m_impl, layerMask, hitTriggers);
    cb.m_from = ToBt(origin);
    cb.m_to = ToBt(origin + dir * maxDist);
    m_impl->world.rayTest(cb.m_from, cb.m_to, cb);
    return cb.hits.Sorted(maxDist);
}

// Lists the colliders touching the sphere at its start first, at distance 0 and in id order, then
// the swept ones from near to far.
std::vector<RayHit> PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 dir, float maxDist,
                                                uint32_t layerMask, bool hitTriggers) const {
    if (!(radius > 0)) return RayCastAll(origin, dir, maxDist, layerMask, hitTriggers);
    const glm::vec3 rawDir = dir;
    // A false result does not end the query: with a maxDist of 0 or no direction, the overlaps at
    // the origin are still reported.
    const bool sweeps = PrepareCast(origin, dir, maxDist);
    if (!Usable(origin)) return {};

    // A sweep that starts inside a shape may or may not report it; take those from an overlap test.
    std::vector<RayHit> out;
    std::vector<const btCollisionObject*> inside =
        m_impl->OverlapObjects(origin, radius, layerMask, hitTriggers);
    std::sort(inside.begin(), inside.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        // EntryOf cannot be null here, as Accepts has already turned away objects without an
        // entry.
        return Impl::EntryOf(a)->id < Impl::EntryOf(b)->id;
    });
    // Start overlaps have no sweep normal, so they face back along the cast: direction (0, 0, 2)
    // gives (0, 0, -1), and an unusable direction gives zero.
    const glm::vec3 against =
        Usable(rawDir) && glm::length(rawDir) > 1e-6f ? -glm::normalize(rawDir) : glm::vec3(0);
    for (const btCollisionObject* object : inside) {
        const ColliderEntry* e = Impl::EntryOf(object);
        out.push_back({e->id, e->userData, origin, against, 0.0f});
    }
    if (!sweeps) return out;

    btSphereShape sphere(radius);
    AllSweepHits cb(*m_impl, layerMask, hitTriggers);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDist));
    m_impl->world.convexSweepTest(&sphere, from, to, cb);
    for (const RayHit& hit : cb.hits.Sorted(maxDist)) {
        // A collider touched at the start keeps its distance 0 entry, and the sweep's own hit on
        // it is dropped.
        const bool already =
            std::any_of(out.begin(), out.end(), [&](const RayHit& h) { return h.id == hit.id; });
        if (!already) out.push_back(hit);
    }
    return out;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                                    bool hitTriggers) const {
    std::vector<ColliderId> out;
    for (const btCollisionObject* object : m_impl->OverlapObjects(center, radius, layerMask, hitTriggers))
        out.push_back(Impl::EntryOf(object)->id);
    // Sorting by id keeps the result independent of how the broadphase happens to walk its tree.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace wag
