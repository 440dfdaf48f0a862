#include "engine/ui/Button.h"

#include "engine/core/Events.h"

namespace wag {

void Button::Click() {
    if (!IsInteractable()) return;
    Events::Emit("ui_click", {{"object", Name()}});
    Ref<Component> self(this);
    RunActions(m_OnClick);
    // A bound handler may have destroyed the button; the code handlers go with it.
    if (!self) return;
    const auto handlers = onClick;
    for (const auto& h : handlers)
        if (h) h();
}

} // namespace wag
