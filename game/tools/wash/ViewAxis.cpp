#include "game/tools/wash/ViewAxis.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

void ViewAxis::OnFrame() {
    const wag::Camera* camera = wag::Camera::Main();
    if (!camera) return;
    wag::Transform& t = GetTransform();
    const glm::vec3 away = t.Position() - camera->GetTransform().Position();
    if (glm::dot(away, away) < 1e-8f) return;
    // Look along the sight line (+Z), then turn a quarter about X so that -Y looks there instead.
    t.LookAt(t.Position() + away, camera->GetTransform().Up());
    t.SetRotation(t.Rotation() * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
}
