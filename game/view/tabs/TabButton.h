#pragma once
// One tab of a tab bar. The bar sizes and places it; a tab style overrides the two looks.
#include "engine/core/Component.h"

namespace wag {
class RectTransform;
}

namespace Lumo::View {

class TabButton : public wag::Component {
public:
    wag::Ref<wag::RectTransform> m_RectTransform;

    // Width `width`, its left edge at `left` (bar units, from the bar's centre).
    virtual void Resize(float width, float left);
    virtual void SetNormal() {}
    virtual void SetActive() {}

protected:
    void OnCreate() override;
};

} // namespace Lumo::View
