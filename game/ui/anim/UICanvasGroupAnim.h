#pragma once
// A panel whose parts appear one by one after it is shown: Animate switches on each display object
// 0.3 s after the previous one (the first 0.3 s after the call), then, 0.3 s after the last, the skip
// button. The scene keeps the parts and the skip button switched off until then.
#include "game/ui/anim/UICanvasGroup.h"

#include <vector>

class UICanvasGroupAnim : public UICanvasGroup {
public:
    static constexpr float STEP = 0.3f;

    std::vector<wag::Ref<wag::SceneObject>> m_DisplayObjects;
    wag::Ref<wag::SceneObject> m_SkipButton;

    void Animate() override;

private:
    wag::Routine CoAnimate();
    wag::RoutineId m_Reveal{};
};
