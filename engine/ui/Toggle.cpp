/*
 * SetIsOn stores the state and updates the graphic before running handlers, so they see the new
 * state.
 */
#include "engine/ui/Toggle.h"

namespace wag {

void Toggle::ShowState() {
    if (auto* g = m_Graphic.Get()) g->SetActive(m_IsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_IsOn) return;
    SetIsOnWithoutNotify(on);
    Ref<Component> self(this);
    RunActions(m_OnValueChanged);
    // A bound action may have destroyed the switch, and its handler list with it.
    if (!self) return;
    const auto handlers = onValueChanged;
    for (const auto& h : handlers)
        if (h) h(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!m_IsOn);
}

} // namespace wag
