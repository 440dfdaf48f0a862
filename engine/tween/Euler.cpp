/*
 * Rewrites a target rotation as the nearest equivalent angles by wrapping each axis's difference
 * and adding it back to the start.
 */
#include "engine/tween/Euler.h"

#include <cmath>

namespace wag {
namespace {

// Wraps a difference into (-180, 180].
float ShortDelta(float delta) {
    float d = std::fmod(delta, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

} // namespace

glm::vec3 ShortestEuler(const glm::vec3& from, const glm::vec3& to) {
    // From 350 to 10 the difference -340 wraps to 20, so the result is 370 rather than 10.
    return from + glm::vec3(ShortDelta(to.x - from.x), ShortDelta(to.y - from.y), ShortDelta(to.z - from.z));
}

} // namespace wag
