#pragma once
// A value between m_MinValue and m_MaxValue shown by a fill rectangle (stretched from the start to
// the value) and a handle placed at the value; pressing and dragging set it from the finger.
#include "engine/core/Action.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace wag {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float m_MinValue = 0;
    float m_MaxValue = 1;
    float m_Value = 0;
    bool m_WholeNumbers = false;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    std::vector<Action> m_OnValueChanged;
    std::vector<std::function<void(float)>> onValueChanged;

    float Value() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(m_MinValue + (m_MaxValue - m_MinValue) * t); }
    // Moves the fill and the handle to the value (done by every set).
    void UpdateVisuals();

    unsigned PointerKinds() const override { return POINTER_PRESS | POINTER_DRAG; }
    bool DragsWithoutThreshold() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { FollowPointer(e.position); }

protected:
    void OnCreate() override { SetValueWithoutNotify(m_Value); }

private:
    float Clamped(float value) const;
    void FollowPointer(glm::vec2 px);
};

} // namespace wag
