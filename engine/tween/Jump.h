#pragma once
// Jump: moves from start to end in a straight line on the ground while hopping `jumps` times with
// arcs `power` high on the vertical (Y) axis. Pure.
#include <glm/glm.hpp>

namespace wag {

// Position at progress t in 0..1 (clamped); exactly start at 0 and exactly end at 1.
glm::vec3 JumpPosition(float t, const glm::vec3& start, const glm::vec3& end, float power, int jumps);

} // namespace wag
