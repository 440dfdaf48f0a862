/*
 * Pulls the object back into its box every frame, writing the position only when clamping changed
 * it.
 */
#include "game/level/LimitScript.h"

#include <glm/common.hpp>

// Each min must not exceed its max.
glm::vec3 LimitScript::Clamp(glm::vec3 p) const {
    return glm::clamp(p, glm::vec3(minX, minY, minZ), glm::vec3(maxX, maxY, maxZ));
}

void LimitScript::OnFrame() {
    wag::Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    const glm::vec3 clamped = Clamp(p);
    if (clamped != p) t.SetPosition(clamped);
}
