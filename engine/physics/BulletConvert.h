/*
 * Converts vectors, quaternions and transforms between GLM and Bullet.
 */
#pragma once
// GLM <-> Bullet conversions, kept out of the public headers.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wag {

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    // GLM's constructor takes w first, Bullet's takes it last.
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) {
    // Normalised because Bullet expects a unit rotation, and drift would otherwise carry over.
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

} // namespace wag
