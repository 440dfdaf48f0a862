/*
 * Computes camera matrices and quad corners from the plain records, afresh on each call.
 */
#include "engine/render/RenderTypes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wag {

glm::mat4 CameraParams::ViewMatrix() const {
    if (view) return *view;
    // Rotation is applied first, then translation; the view is the inverse of this.
    glm::mat4 world = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

glm::mat4 CameraParams::ProjectionMatrix(float aspect) const {
    // Left-handed: camera space looks down +Z, like the scene's forward axis.
    return glm::perspectiveLH_NO(glm::radians(fovY), aspect, nearPlane, farPlane);
}

glm::vec3 CameraParams::WorldPosition() const {
    // Column 3 of a camera-to-world matrix is its translation.
    if (view) return glm::vec3(glm::inverse(*view)[3]);
    return position;
}

UiQuad UiQuad::FromRect(glm::vec4 rect, const glm::mat3& transform) {
    UiQuad q;
    // Clockwise on screen, y down: {10, 20, 30, 40} gives (10, 20), (40, 20), (40, 60), (10, 60).
    const glm::vec2 pts[4] = {{rect.x, rect.y},
                              {rect.x + rect.z, rect.y},
                              {rect.x + rect.z, rect.y + rect.w},
                              {rect.x, rect.y + rect.w}};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = glm::vec2(transform * glm::vec3(pts[i], 1));
    return q;
}

} // namespace wag
