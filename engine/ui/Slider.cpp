/*
 * Holds a number within a range and mirrors it in the anchors of the fill and the handle. A press
 * or drag becomes a fraction of the track, then a value, and goes through SetValue, which clamps
 * it, moves the visuals and only then runs the handlers.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace wag {

float Slider::Clamped(float value) const {
    // The limits may be given in reverse order, but std::clamp needs the lower one first.
    const float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    value = std::clamp(value, lo, hi);
    return m_WholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    if (m_MaxValue == m_MinValue) return 0;
    // Works for a reversed range too: from 10 to 0, value 7 gives -3 / -10 = 0.3.
    return std::clamp((m_Value - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float value) {
    m_Value = Clamped(value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float v = Clamped(value);
    // An unchanged value runs no handlers but still redraws, as the range or direction may have
    // changed.
    if (v == m_Value) return UpdateVisuals();
    SetValueWithoutNotify(v);
    // A bound action may destroy the slider; the copied list lets handlers add listeners during
    // the loop.
    Ref<Component> self(this);
    RunActions(m_OnValueChanged);
    if (!self) return;
    const auto handlers = onValueChanged;
    for (const auto& h : handlers)
        if (h) h(v);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical =
        m_Direction == SliderDirection::BottomToTop || m_Direction == SliderDirection::TopToBottom;
    const bool reversed =
        m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (auto* fill = m_FillRect.Get()) {
        // Only the axis of travel is touched. At t = 0.25 a reversed fill spans 0.75 to 1.
        fill->m_AnchorMin[axis] = reversed ? 1 - t : 0;
        fill->m_AnchorMax[axis] = reversed ? 1 : t;
    }
    if (auto* handle = m_HandleRect.Get()) {
        handle->m_AnchorMin[axis] = handle->m_AnchorMax[axis] = reversed ? 1 - t : t;
    }
}

void Slider::FollowPointer(glm::vec2 px) {
    if (!IsInteractable()) return;
    // The track is the handle's (or fill's) parent: the area they move in.
    const SceneObject* track = &Object();
    if (auto* h = m_HandleRect.Get(); h && h->Object().Parent())
        track = h->Object().Parent();
    else if (auto* f = m_FillRect.Get(); f && f->Object().Parent())
        track = f->Object().Parent();
    const UiFrame frame = RectTransform::FrameOf(*track);
    const glm::vec2 local = frame.FromScreen(px);
    const bool vertical =
        m_Direction == SliderDirection::BottomToTop || m_Direction == SliderDirection::TopToBottom;
    const bool reversed =
        m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    const float lo = vertical ? frame.rect.y : frame.rect.x, hi = vertical ? frame.rect.w : frame.rect.z;
    // A track without length would mean dividing by zero.
    if (hi <= lo) return;
    // On a track from -100 to 100, a touch at 50 gives 0.75, or 0.25 when reversed.
    float t = std::clamp(((vertical ? local.y : local.x) - lo) / (hi - lo), 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1 - t : t);
}

} // namespace wag
