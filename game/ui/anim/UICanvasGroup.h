#pragma once
// A panel that fades in and out as a whole through the canvas group on its object (one is added if
// the scene gave none). Show wakes the panel and makes it usable at once; Hide locks it at once and
// switches it off when the fade ends. A Show during a fade-out cancels it: the panel stays on and
// the hide callback never runs. Each finished fade raises "panel" {name, event: shown|hidden}.
#include "engine/core/Component.h"
#include "game/ui/anim/UiChannel.h"

#include <functional>

namespace wag {
class CanvasGroup;
}

class UICanvasGroup : public wag::Component, public UiChannelTweens {
public:
    using Callback = std::function<void()>;
    static constexpr float FADE_DURATION = 0.2f;

    virtual void Show(Callback callback = {});
    virtual void Hide(Callback callback = {});
    // Reveals the panel's parts; nothing in the plain panel.
    virtual void Animate();

    // The scene operations "Show" and "Hide" (operations take no arguments).
    void ShowPanel() { Show(); }
    void HidePanel() { Hide(); }

    wag::CanvasGroup& Group();

private:
    void Fade(float alpha, bool shown, Callback callback);
};
