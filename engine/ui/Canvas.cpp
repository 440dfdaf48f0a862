#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace wag {

float Canvas::ScaleFactorFor(glm::vec2 screenPx, glm::vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screenPx.x <= 0 || screenPx.y <= 0) return 1;
    // Blend in log space so a half-way match treats doubling width and height alike.
    const float w = std::log2(screenPx.x / reference.x), h = std::log2(screenPx.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * t);
}

float Canvas::ScaleFactor() const {
    if (!m_ScaleWithScreen) return 1;
    const glm::vec2 px = glm::vec2(GetEngine().Service<Screen>().sizePx);
    return ScaleFactorFor(px, m_ReferenceResolution, m_MatchWidthOrHeight);
}

glm::vec2 Canvas::DesignSize() const {
    return glm::vec2(GetEngine().Service<Screen>().sizePx) / ScaleFactor();
}

bool Canvas::IsRoot() const {
    for (const SceneObject* o = Object().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

void Canvas::OnEnable() {
    UiSystem::Of(GetEngine()).AddCanvas(this);
}
void Canvas::OnDisable() {
    UiSystem::Of(GetEngine()).RemoveCanvas(this);
}

} // namespace wag
