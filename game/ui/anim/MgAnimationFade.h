#pragma once
// Fades the canvas group of its object (one is added if the scene gave none).
#include "game/ui/anim/MgAnimation.h"

namespace wag {
class CanvasGroup;
}

class MgAnimationFade : public MgAnimation {
public:
    float animDuration = ANIM_DUR;

    void Show() override;
    void Hide(bool immediately) override;

private:
    wag::CanvasGroup& Group();
};
