#pragma once
// Where a UI element sits inside its parent's rectangle, in design units with y up. The anchors
// are fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right); the pivot is the point
// of the element's own rectangle that anchoredPosition places, relative to the anchors' reference
// point; sizeDelta is how much bigger than the anchors' span the element is. The object's Transform
// adds its local scale and rotation about the pivot; its local position is not used.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace wag {

// A UI element's local frame: origin at its pivot, y up, and the map from it to screen pixels
// (origin top-left, y down). rect is {xMin, yMin, xMax, yMax} in the local frame.
struct UiFrame {
    glm::mat4 toScreen{1};
    glm::vec4 rect{0};

    glm::vec2 Size() const { return {rect.z - rect.x, rect.w - rect.y}; }
    glm::vec2 ToScreen(glm::vec2 local) const;
    // The point on the element's plane under a screen point, in the local frame.
    glm::vec2 FromScreen(glm::vec2 px) const;
    bool Contains(glm::vec2 px) const;
    // Axis-aligned bounds on screen {x, y, width, height}.
    glm::vec4 ScreenRect() const;
    // Screen pixels per design unit along the element's own axes.
    glm::vec2 PixelScale() const;
};

class RectTransform final : public Component {
public:
    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_AnchoredPosition{0};
    glm::vec2 m_SizeDelta{100};

    // Distances of the lower-left and upper-right corners from their anchors; setting one keeps
    // the other corner where it is.
    glm::vec2 OffsetMin() const { return m_AnchoredPosition - m_SizeDelta * m_Pivot; }
    glm::vec2 OffsetMax() const { return m_AnchoredPosition + m_SizeDelta * (glm::vec2(1) - m_Pivot); }
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Stretches over the whole parent, inset by `inset` on every side (negative overhangs).
    void Stretch(float inset = 0);

    // The element's rectangle relative to its pivot {xMin, yMin, xMax, yMax}.
    glm::vec4 Rect() const { return Frame().rect; }
    glm::vec2 Size() const { return Frame().Size(); }
    // Laid out now from the canvas down (cheap: a walk up the parents).
    UiFrame Frame() const;
    glm::vec4 ScreenRect() const { return Frame().ScreenRect(); }
    glm::vec2 ScreenCentre() const;
    // The pivot in screen pixels; setting it moves anchoredPosition (flying coins, drags).
    glm::vec2 ScreenPosition() const;
    void SetScreenPosition(glm::vec2 px);
    // The pivot relative to the parent's pivot, in the parent's design units.
    glm::vec2 LocalPosition() const;
    void SetLocalPosition(glm::vec2 local);

    // The frame of a child placed by this rect transform inside a parent frame. A child without a
    // RectTransform fills its parent.
    static UiFrame ChildFrame(const UiFrame& parent, const SceneObject& child);
    // The frame of any object under a canvas, or the screen when it is under none.
    static UiFrame FrameOf(const SceneObject& object);

private:
    glm::vec2 AnchorReference(const UiFrame& parent) const;
};

} // namespace wag
