#pragma once
// Fades and locks a whole panel: alpha multiplies down nested groups; a group that is not
// interactable switches off every control below it; one that does not block raycasts lets touches
// pass through its elements to whatever lies behind.
#include "engine/core/Component.h"

namespace wag {

class CanvasGroup final : public Component {
public:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;

    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }

    // Through every enabled group on the object and its parents.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
};

// Clips the element's children to its rectangle (as a scissor box on screen).
class Mask final : public Component {
public:
    // Off: the mask's own image is not drawn, only its clipping applies.
    bool m_ShowMaskGraphic = true;
};

} // namespace wag
