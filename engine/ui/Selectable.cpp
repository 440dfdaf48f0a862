/*
 * Combines a control's own switch, its active state and its groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace wag {

bool Selectable::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Object());
}

} // namespace wag
