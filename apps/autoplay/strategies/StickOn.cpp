/*
 * Each call to Next reads the scene afresh and returns one whole gesture, or none while the camera
 * moves or a needed object cannot be found or projected; the tool's distance from its target then
 * decides between drag and stroke, so a tool that slips off is dragged back.
 */
#include "apps/autoplay/strategies/StickOn.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace wag {

bool StickOnStrategy::Settled(const SceneView& view) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const glm::vec3 at = camera->GetTransform().Position();
    // A negative m_stillSince marks the first call, which starts the wait whatever the camera's
    // position.
    if (m_stillSince < 0 || glm::distance(at, m_lastCamera) > 1e-5f) {
        m_lastCamera = at;
        m_stillSince = view.GameTime();
    }
    return view.GameTime() - m_stillSince >= REST_SECONDS;
}

std::optional<Gesture> StickOnStrategy::Next(const SceneView& view, SceneObject& tool, const Finger& finger) {
    if (finger.down) return Gesture().Release();
    if (!Settled(view)) return std::nullopt;
    const std::vector<SceneObject*> points = view.Find(m_target);
    if (points.empty()) return std::nullopt;
    const auto goal = view.Project(points.front()->GetTransform().Position());
    const auto at = view.Project(tool.GetTransform().Position());
    if (!goal || !at) return std::nullopt;
    const glm::vec2 size = view.ScreenSize();
    if (glm::distance(glm::vec2(*goal), glm::vec2(*at)) > ON_TARGET_PX)
        return Gesture().Press(glm::vec2(*at)).Glide(glm::vec2(*goal), DRAG_SECONDS).Hold(0.1).Release();
    return Gesture().Press(m_from * size).Glide(m_to * size, STROKE_SECONDS).Release();
}

} // namespace wag
