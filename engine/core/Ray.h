#pragma once
#include <glm/glm.hpp>

namespace wag {
// A half-line in world space; direction is unit length.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};
} // namespace wag
