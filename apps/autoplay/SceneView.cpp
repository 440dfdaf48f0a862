/*
 * Gathers shown scene objects by name and tag, places them in screen pixels, and checks whether a
 * touch there would reach them. Placement and hit testing meet in the tap check, which feeds an
 * object's own screen position into the UI raycast. Nothing is cached, so answers hold only for
 * the current scene.
 */
#include "apps/autoplay/SceneView.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"

namespace wag {

std::vector<SceneObject*> SceneView::Find(std::string_view name, std::string_view tag) const {
    std::vector<SceneObject*> out;
    m_engine.Walk(false, [&](SceneObject& o) {
        if ((name.empty() || o.Name() == name) && (tag.empty() || o.Tag() == tag)) out.push_back(&o);
        return false;
    });
    return out;
}

SceneObject* SceneView::FindBelow(SceneObject& root, std::string_view name, std::string_view tag) {
    if (!root.ActiveInHierarchy()) return nullptr;
    if ((name.empty() || root.Name() == name) && (tag.empty() || root.Tag() == tag)) return &root;
    for (Transform* child : root.GetTransform().Children())
        if (SceneObject* found = FindBelow(child->Object(), name, tag)) return found;
    return nullptr;
}

std::optional<glm::vec2> SceneView::OnScreen(const SceneObject& object) const {
    return m_engine.Service<Screen>().Locate(object);
}

std::optional<glm::vec3> SceneView::Project(glm::vec3 world) const {
    Camera* camera = Camera::MainOf(m_engine);
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    // At or behind the camera's plane there is no meaningful pixel, so callers must handle an
    // empty result.
    if (p.z <= 0) return std::nullopt;
    return p;
}

glm::vec2 SceneView::ScreenSize() const {
    return glm::vec2(m_engine.Service<Screen>().sizePx);
}

bool SceneView::Inside(glm::vec2 px, float margin) const {
    const glm::vec2 size = ScreenSize();
    return px.x >= margin && px.y >= margin && px.x <= size.x - margin && px.y <= size.y - margin;
}

SceneObject* SceneView::UiAt(glm::vec2 px) const {
    const auto hit = UiEventSystem::Of(m_engine).Raycast(px);
    // A topmost hit that isn't interactable gives null; whatever lies beneath it is not tried.
    return hit && hit->interactable ? hit->object : nullptr;
}

bool SceneView::Tappable(const SceneObject& object) const {
    const auto at = OnScreen(object);
    if (!at || !Inside(*at)) return false;
    // Climbing from the hit lets a button's label count for the button, but a hit on the object's
    // parent does not count.
    for (const SceneObject* o = UiAt(*at); o; o = o->Parent())
        if (o == &object) return true;
    return false;
}

} // namespace wag
