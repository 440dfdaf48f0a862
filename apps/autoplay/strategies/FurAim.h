#pragma once
// The fur tools work along the view from where they hover: whatever lies straight ahead of the tool
// (along the camera's forward, not the line of sight) is what it combs, shaves or trims. So the tool
// goes to the point in front of a target at the tool's own depth.
#include "apps/autoplay/SceneView.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <optional>

namespace wag::fur {

// The screen point the tool's origin must be at to work on `target`; none without a camera, or off
// the screen.
inline std::optional<glm::vec2> AimFor(const SceneView& view, const SceneObject& tool, glm::vec3 target) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const glm::vec3 eye = camera->GetTransform().Position();
    const glm::vec3 forward = camera->GetTransform().Forward();
    const float toolDepth = glm::dot(tool.GetTransform().Position() - eye, forward);
    const glm::vec3 over = target - forward * (glm::dot(target - eye, forward) - toolDepth);
    const auto px = view.Project(over);
    if (!px || !view.Inside(glm::vec2(*px))) return std::nullopt;
    return glm::vec2(*px);
}

inline std::optional<glm::vec2> ToolOnScreen(const SceneView& view, const SceneObject& tool) {
    const auto px = view.Project(tool.GetTransform().Position());
    if (!px) return std::nullopt;
    return glm::vec2(*px);
}

// Whether the tool has stopped moving on its own (it slides in when it comes): its place is the same
// as at the last look. A strategy asks before it plans from where the tool is.
class Settle {
public:
    bool Still(const SceneObject& tool) {
        const glm::vec3 now = tool.GetTransform().Position();
        const bool still = m_seen && glm::distance(now, m_last) < 1e-5f;
        m_last = now;
        m_seen = true;
        return still;
    }

private:
    glm::vec3 m_last{0};
    bool m_seen = false;
};

} // namespace wag::fur
