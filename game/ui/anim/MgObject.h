#pragma once
// A UI element that comes and goes: Show and Hide drive every MgAnimation on its object at once, in
// component order, and a button on it can be pressed only while shown. Every element starts hidden
// and is reset to hidden whenever it is switched off. Shake and PunchScale catch the eye; while one
// runs (0.5 s) further requests are ignored.
#include "engine/core/Component.h"
#include "game/ui/anim/UiChannel.h"

#include <vector>

namespace wag {
class UiGraphic;
}
class MgAnimation;

class MgObject : public wag::Component, public UiChannelTweens {
public:
    static constexpr float EFFECT_DURATION = 0.5f;

    std::vector<wag::Ref<MgAnimation>> m_Anims;     // empty: every MgAnimation on this object
    wag::Ref<wag::UiGraphic> m_ButtonTargetGraphic; // empty: the graphic of the button on this object
    bool canAnimate = true;

    virtual void Show();
    virtual void Hide(bool immediately);
    void Move();
    void Shake();
    void PunchScale();

    // The scene operations "Hide" and "HideImmediately".
    void HideAnimated() { Hide(false); }
    void HideImmediately() { Hide(true); }

    // A stopped shake or punch no longer holds the next one back.
    void StopTweens(UiChannel channel) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Collect();
    bool m_Collected = false;
    wag::TweenHandle m_Effect; // the running shake or punch
};
