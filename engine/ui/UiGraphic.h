#pragma once
// Something a UI element shows: a picture or a text. Graphics are what touches land on
// (m_RaycastTarget); a control takes the touches of the graphics on and under its object.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace wag {

struct UiNode;

class UiGraphic : public Component {
public:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float a) { m_Color.a = a; }

    // Adds this frame's quads (renderer present: textures may be uploaded here).
    virtual void AppendQuads(const UiNode& node, std::vector<UiQuad>& out) = 0;
    // Whether a screen point touches it; the element's rectangle by default.
    virtual bool HitTest(const UiNode& node, glm::vec2 px) const;

    // The component as a live, enabled graphic, or null.
    static UiGraphic* Of(Component& component);
};

} // namespace wag
