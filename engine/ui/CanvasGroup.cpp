/*
 * Answers for one object by walking from it up through its parents and reading each enabled group
 * on the way.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace wag {

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float a = 1;
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled()) a *= g->m_Alpha;
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    // Starts at the object itself, so a group beside the control counts too.
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->m_Interactable) return false;
    return true;
}

} // namespace wag
