/*
 * Adds a parabolic hop to a straight-line move, restarting the parabola for each hop.
 */
#include "engine/tween/Jump.h"

#include <algorithm>
#include <cmath>

namespace wag {

glm::vec3 JumpPosition(float t, const glm::vec3& start, const glm::vec3& end, float power, int jumps) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) return end;
    const float hops = float(std::max(jumps, 1));
    const float phase = t * hops - std::floor(t * hops); // progress inside the current hop
    glm::vec3 p = start + (end - start) * t;
    // phase * (1 - phase) peaks at 0.25 halfway through a hop, so the factor 4 makes the peak
    // exactly `power`.
    p.y += power * 4.0f * phase * (1.0f - phase);
    return p;
}

} // namespace wag
