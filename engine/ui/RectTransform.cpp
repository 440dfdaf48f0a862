/*
 * Computes where an element lies by recursing up to a root canvas or a parentless object, making a
 * frame there from the screen, and applying ChildFrame once per level on the way back down. No
 * frame is cached, so changed anchors or sizes show at the next call, and every query repeats the
 * walk. The position setters run the same path backwards: they take the parent's frame and store
 * only the anchored position that gives the wanted point.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace wag {

glm::vec2 UiFrame::ToScreen(glm::vec2 local) const {
    return glm::vec2(toScreen * glm::vec4(local, 0, 1));
}

glm::vec2 UiFrame::FromScreen(glm::vec2 px) const {
    // Only the plane's own 2D map matters: drop z so a tilted element still inverts.
    const glm::vec2 a(toScreen[0]), b(toScreen[1]), t(toScreen[3]);
    // Solves px = t + a * x + b * y by Cramer's rule. With a = (2, 0), b = (0, -2), t = (100, 100)
    // and px = (120, 80): d = (20, -20), det = -4, and the result is (10, 10).
    const float det = a.x * b.y - a.y * b.x;
    // An element seen edge-on or scaled to zero has no inverse. The huge point lies outside any
    // ordinary rectangle, so Contains answers false.
    if (std::abs(det) < 1e-12f) return glm::vec2(1e30f);
    const glm::vec2 d = px - t;
    return glm::vec2(d.x * b.y - d.y * b.x, a.x * d.y - a.y * d.x) / det;
}

bool UiFrame::Contains(glm::vec2 px) const {
    const glm::vec2 p = FromScreen(px);
    return p.x >= rect.x && p.x <= rect.z && p.y >= rect.y && p.y <= rect.w;
}

glm::vec4 UiFrame::ScreenRect() const {
    // All four corners are needed: the y flip and any rotation change which of them is the extreme
    // one.
    const glm::vec2 c[4] = {ToScreen({rect.x, rect.y}), ToScreen({rect.z, rect.y}),
                            ToScreen({rect.z, rect.w}), ToScreen({rect.x, rect.w})};
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

glm::vec2 UiFrame::PixelScale() const {
    // The lengths of the mapped axes, so turning the element in the screen plane does not alter
    // the result.
    return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // With size 100, pivot 0.5 and position 0, the lower offset is -50. Setting it to -30 gives
    // shift 20, size 80 and position 10, and the upper offset stays at 50.
    const glm::vec2 shift = offset - OffsetMin();
    m_SizeDelta -= shift;
    m_AnchoredPosition += shift * (glm::vec2(1) - m_Pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 shift = offset - OffsetMax();
    m_SizeDelta += shift;
    m_AnchoredPosition += shift * m_Pivot;
}

void RectTransform::Stretch(float inset) {
    m_AnchorMin = glm::vec2(0);
    m_AnchorMax = glm::vec2(1);
    // With anchors on the parent's corners, an inset of 10 ends as a size delta of -20.
    SetOffsetMin(glm::vec2(inset));
    SetOffsetMax(glm::vec2(-inset));
}

glm::vec2 RectTransform::AnchorReference(const UiFrame& parent) const {
    const glm::vec2 lo(parent.rect.x, parent.rect.y);
    const glm::vec2 size = parent.Size();
    const glm::vec2 a0 = lo + size * m_AnchorMin, a1 = lo + size * m_AnchorMax;
    // The pivot picks the point between the two anchors. For a parent spanning -100 to 100,
    // anchors 0 and 1 and pivot 0.25, it is -50.
    return a0 + (a1 - a0) * m_Pivot;
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const SceneObject& child) {
    const RectTransform* rt = nullptr;
    for (const auto& c : child.Components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(RectTransform) && !c->IsDestroyed()) {
            rt = static_cast<const RectTransform*>(c.get());
            break;
        }
    }
    if (!rt) return parent;
    const glm::vec2 span = parent.Size() * (rt->m_AnchorMax - rt->m_AnchorMin);
    const glm::vec2 size = span + rt->m_SizeDelta;
    const glm::vec2 at = rt->AnchorReference(parent) + rt->m_AnchoredPosition;
    const Transform& t = child.GetTransform();
    UiFrame f;
    f.toScreen = parent.toScreen;
    // Moves the origin to the pivot along the parent's axes before rotation and scale are applied,
    // so both act about the pivot.
    f.toScreen[3] += parent.toScreen[0] * at.x + parent.toScreen[1] * at.y;
    // Most elements are neither turned nor scaled: skip the matrix products for them.
    if (t.LocalRotation() != glm::quat(1, 0, 0, 0) || t.LocalScale() != glm::vec3(1))
        f.toScreen =
            f.toScreen * glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1), t.LocalScale());
    // Measured from the pivot: size 100 with pivot 0.25 spans -25 to 75.
    f.rect = {-size * rt->m_Pivot, size * (glm::vec2(1) - rt->m_Pivot)};
    return f;
}

namespace {
UiFrame ScreenFrame(const SceneObject& object, const Canvas* canvas) {
    const glm::vec2 screen = glm::vec2(object.GetEngine().Service<Screen>().sizePx);
    // A root canvas lays out in the safe area; anything else on the whole screen.
    const glm::vec4 area = canvas ? canvas->LayoutRectPx() : glm::vec4(0, 0, screen);
    const glm::vec2 px(area.z, area.w);
    const float s = canvas ? canvas->ScaleFactor() : 1.0f;
    const glm::vec2 design = px / s;
    UiFrame f;
    // Origin at the area's centre, y up, one unit = s pixels.
    f.toScreen = glm::translate(glm::mat4(1), glm::vec3(glm::vec2(area.x, area.y) + px * 0.5f, 0)) *
                 glm::scale(glm::mat4(1), {s, -s, 1});
    f.rect = {-design * 0.5f, design * 0.5f};
    return f;
}
} // namespace

UiFrame RectTransform::FrameOf(const SceneObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    // A root canvas ends the walk even if it has parents. A nested canvas is placed like any other
    // child.
    if (canvas && canvas->IsRoot()) return ScreenFrame(object, canvas);
    const SceneObject* parent = object.Parent();
    if (!parent) return ScreenFrame(object, canvas);
    return ChildFrame(FrameOf(*parent), object);
}

UiFrame RectTransform::Frame() const {
    return FrameOf(Object());
}

glm::vec2 RectTransform::ScreenCentre() const {
    const UiFrame f = Frame();
    return f.ToScreen({(f.rect.x + f.rect.z) * 0.5f, (f.rect.y + f.rect.w) * 0.5f});
}

glm::vec2 RectTransform::ScreenPosition() const {
    return Frame().ToScreen({0, 0});
}

void RectTransform::SetScreenPosition(glm::vec2 px) {
    const SceneObject* parent = Object().Parent();
    if (!parent) return;
    const UiFrame pf = FrameOf(*parent);
    // The anchor reference does not depend on the anchored position, so one subtraction gives the
    // exact answer.
    m_AnchoredPosition = pf.FromScreen(px) - AnchorReference(pf);
}

glm::vec2 RectTransform::LocalPosition() const {
    const SceneObject* parent = Object().Parent();
    if (!parent) return m_AnchoredPosition;
    return AnchorReference(FrameOf(*parent)) + m_AnchoredPosition;
}

void RectTransform::SetLocalPosition(glm::vec2 local) {
    const SceneObject* parent = Object().Parent();
    m_AnchoredPosition = parent ? local - AnchorReference(FrameOf(*parent)) : local;
}

} // namespace wag
