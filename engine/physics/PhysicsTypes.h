#pragma once
// Plain records the physics world hands in and out: ids, poses, collider descriptions, hits, events.
#include "engine/physics/Shapes.h"
#include <compare>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wag {

// Ids are never reused within one world, so a stale id can only miss, never hit a newer collider.
struct ColliderId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const ColliderId&) const = default;
};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// None is a plain static collider; Kinematic is moved only by SetPose; Dynamic is simulated.
enum class BodyKind { None, Kinematic, Dynamic };

enum class ForceMode { Force, Impulse };

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct ColliderDesc {
    ShapeDesc shape;
    Pose pose;
    bool isTrigger = false;
    BodyKind body = BodyKind::None;
    float mass = 1.0f; // used by Dynamic, and kept for a kinematic body switched to dynamic later
    bool useGravity = true;
    int layer = 0; // 0..31, matched against query layer masks
    uint64_t userData = 0;
    bool enabled = true;
};

struct RayHit {
    ColliderId id;
    uint64_t userData = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

enum class TriggerEventKind { Enter, Stay, Exit };

// One per overlapping pair per step. triggerId is the trigger side; when both are triggers it is the
// lower id. User data rides along so an exit still names a side that was just removed.
struct TriggerEvent {
    TriggerEventKind kind = TriggerEventKind::Enter;
    ColliderId triggerId;
    ColliderId otherId;
    uint64_t triggerUserData = 0;
    uint64_t otherUserData = 0;
};

} // namespace wag
