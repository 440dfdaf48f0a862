#pragma once
// Base of the show and hide animations of layered scenes. The base shows and hides at once; the
// concrete kinds animate between the same points.
#include "game/view/Tweener.h"

namespace Lumo::View {

class Controller;

class SceneAnimation : public Tweener {
public:
    static constexpr int WAIT_ANIM_FRAME = 4;
    enum class StartState { IDLE = 0, SHOW = 1, HIDE = 2 };

    wag::Ref<Controller> m_Controller;
    StartState m_StartState = StartState::IDLE;
    int m_FrameCounter = 0;

    virtual void HideBeforeShowing() {}
    virtual void Show() { OnShown(); }
    virtual void Hide() { OnHidden(); }

    void StartShow();
    void StartHide();
    void OnShown();
    void OnHidden();
    void UpdateFrameCounter();

protected:
    void OnFirstRun() override;
    void OnFrame() override;
};

} // namespace Lumo::View
