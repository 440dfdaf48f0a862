#pragma once
// Euler angle helpers for rotation tweens (degrees).
#include <glm/glm.hpp>

namespace wag {

// `to` moved by whole turns per axis so that each axis goes from `from` the short way (at most 180
// degrees). Tweening from `from` to the result never spins the long way round.
glm::vec3 ShortestEuler(const glm::vec3& from, const glm::vec3& to);

} // namespace wag
