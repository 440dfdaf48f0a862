/*
 * Turns the screen's pixel size into the scale, design size and layout rectangle of a canvas, and
 * keeps the canvas listed with the UiSystem while it is enabled. Nothing is stored: each call
 * reads the current screen size, so a resize shows at the next query.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace wag {

float Canvas::ScaleFactorFor(glm::vec2 screenPx, glm::vec2 reference, float match) {
    // A zero or negative size has no usable ratio or logarithm, so the scale falls back to 1.
    if (reference.x <= 0 || reference.y <= 0 || screenPx.x <= 0 || screenPx.y <= 0) return 1;
    // Blend in log space so a half-way match treats doubling width and height alike.
    const float w = std::log2(screenPx.x / reference.x), h = std::log2(screenPx.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // For a 1280 x 1136 screen, a 640 x 1136 reference and match 0.5: w = 1, h = 0, so the scale
    // is 2^0.5, about 1.41.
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

glm::vec4 Canvas::LayoutRectPx() const {
    const glm::vec2 px = glm::vec2(GetEngine().Service<Screen>().sizePx);
    if (!m_FitSafeArea) return {0, 0, px.x, px.y};
    // The device measures from the lower-left corner, y up; the screen from the top-left.
    const ScreenRect safe = Device::SafeArea();
    const float x0 = std::clamp(safe.x, 0.0f, px.x), x1 = std::clamp(safe.x + safe.width, x0, px.x);
    const float bottom = std::clamp(safe.y, 0.0f, px.y);
    // Capping at px.y - bottom keeps the height from going negative. With px.y = 1000, safe.y = 20
    // and safe.height = 940, top is 40 and the height 940.
    const float top = std::clamp(px.y - safe.y - safe.height, 0.0f, px.y - bottom);
    return {x0, top, x1 - x0, px.y - top - bottom};
}

bool Canvas::IsRoot() const {
    // Starts at the parent, so this canvas never counts against itself.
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
