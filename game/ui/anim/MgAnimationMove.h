#pragma once
// Slides the element between two anchored positions: in to m_End when shown, out to m_Start when
// hidden. Move glides to m_End without stopping anything else (after SetEnd, say).
#include "engine/tween/Ease.h"
#include "game/ui/anim/MgAnimation.h"

#include <glm/glm.hpp>

namespace wag {
class RectTransform;
}

class MgAnimationMove : public MgAnimation {
public:
    glm::vec2 m_Start{0};
    glm::vec2 m_End{0};
    float animDuration = ANIM_DUR;
    wag::Ease showEase = wag::Ease::OutBack;
    wag::Ease hideEase = wag::Ease::InBack;
    wag::Ease moveEase = wag::Ease::OutQuad;

    void Show() override;
    void Hide(bool immediately) override;
    void Move();
    // Only x and y are kept.
    void SetStart(glm::vec3 vector) { m_Start = glm::vec2(vector); }
    void SetEnd(glm::vec3 vector) { m_End = glm::vec2(vector); }

private:
    wag::RectTransform* Rect();
    void Place(glm::vec2 position);
};
