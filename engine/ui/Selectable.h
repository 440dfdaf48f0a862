#pragma once
// Base of the controls a finger can use (button, switch, slider, drop-down): each takes touches only
// while it is interactable itself and every canvas group above it is too.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace wag {

class Selectable : public Component, public PointerHandler {
public:
    bool m_Interactable = true;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    bool IsInteractable() const;
};

} // namespace wag
