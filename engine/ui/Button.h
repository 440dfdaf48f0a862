#pragma once
// A tappable control. Taps run the handlers bound by name in the template (m_OnClick), then those
// added by code (onClick). A tap is a press and release on the button without a drag.
#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace wag {

class Button : public Selectable {
public:
    std::vector<Action> m_OnClick;
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    void RemoveAllListeners() { onClick.clear(); }
    // Runs the handlers as a tap would (when interactable).
    void Click();

    unsigned PointerKinds() const override { return POINTER_CLICK; }
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

} // namespace wag
