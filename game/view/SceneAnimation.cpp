/*
 * Holds a requested show or hide back for a few frames, then runs it and reports its end to
 * Manager through the controller.
 */
#include "game/view/SceneAnimation.h"

#include "game/view/Controller.h"
#include "game/view/Manager.h"

namespace Lumo::View {

void SceneAnimation::StartShow() {
    m_StartState = StartState::SHOW;
    m_FrameCounter = 0;
}

void SceneAnimation::StartHide() {
    m_StartState = StartState::HIDE;
    m_FrameCounter = 0;
}

void SceneAnimation::OnShown() {
    if (Controller* c = m_Controller.Get()) Manager::OnShown(*c);
}

void SceneAnimation::OnHidden() {
    if (Controller* c = m_Controller.Get()) Manager::OnHidden(*c);
}

void SceneAnimation::UpdateFrameCounter() {
    if (m_StartState == StartState::IDLE) return;
    // With a wait of 4, three calls return here and the fourth goes on.
    if (++m_FrameCounter < WAIT_ANIM_FRAME) return;
    StartState state = m_StartState;
    // Cleared before the call, so a new request made from inside Show or Hide is not wiped.
    m_StartState = StartState::IDLE;
    if (state == StartState::SHOW)
        Show();
    else
        Hide();
}

void SceneAnimation::OnFirstRun() {
    // A layered scene must not be seen before its show animation.
    if (m_Controller.Get() != Manager::MainController()) HideBeforeShowing();
}

void SceneAnimation::OnFrame() {
    UpdateProgress();
    UpdateFrameCounter();
}

} // namespace Lumo::View
