/*
 * Animates a popup's window and backdrop together. Show and Hide set the state and start the base
 * class's animation; ApplyProgress turns the progress it is given into a scale and an alpha for
 * that state, and Pose puts them on the objects. OnEndAnimation goes back to IDLE and reports the
 * end through OnShown or OnHidden.
 */
#include "game/ui/PopupAnimation.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/view/Controller.h"
#include "game/view/Manager.h"

#include <algorithm>

namespace {
// Seconds used when the Manager gives a duration of zero or less.
constexpr float FALLBACK_DURATION = 0.283f;
}

void PopupAnimation::OnCreate() {
    // Before the first frame is drawn: a popup is never seen whole before it grows in.
    Pose(m_ShowFromScale, 0);
}

void PopupAnimation::HideBeforeShowing() {
    Pose(m_ShowFromScale, 0);
}

void PopupAnimation::Show() {
    Run(State::SHOW);
}

void PopupAnimation::Hide() {
    Run(State::HIDE);
}

void PopupAnimation::Run(State state) {
    m_State = state;
    const float duration = Lumo::View::Manager::SceneAnimationDuration();
    m_AnimationDuration = duration > 0 ? duration : FALLBACK_DURATION;
    Play();
}

void PopupAnimation::ApplyProgress(float progress) {
    using E = Tweener::EaseType;
    if (m_State == State::SHOW) {
        // easeOutBack passes its end value before it settles, so the window briefly grows beyond
        // scale 1.
        const float scale = GetEasingFunction(E::easeOutBack)(m_ShowFromScale, 1, progress);
        Pose(scale, GetEasingFunction(E::easeOutQuad)(0, 1, progress));
    } else if (m_State == State::HIDE) {
        const float scale = GetEasingFunction(E::easeInQuad)(1, m_HideToScale, progress);
        Pose(scale, GetEasingFunction(E::easeInQuad)(1, 0, progress));
    }
}

void PopupAnimation::OnEndAnimation() {
    const State state = m_State;
    // Cleared before the calls below, so that a new Show or Hide started from them keeps its
    // state.
    m_State = State::IDLE;
    if (state == State::SHOW)
        OnShown();
    else if (state == State::HIDE)
        OnHidden();
}

void PopupAnimation::Pose(float scale, float alpha) {
    if (wag::SceneObject* window = m_Window.Get()) {
        window->GetTransform().SetLocalScale({scale, scale, 1});
        auto* group = window->GetComponent<wag::CanvasGroup>();
        if (!group) group = window->AddComponent<wag::CanvasGroup>();
        group->m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
    Lumo::View::Controller* c = m_Controller.Get();
    wag::SceneObject* shield = c ? c->m_Shield.Get() : nullptr;
    if (auto* image = shield ? shield->GetComponent<wag::UiImage>() : nullptr) {
        // Read once, while the colour is still unfaded; reading it again later would multiply fade
        // upon fade. A backdrop of 0.6 at alpha 0.5 gets 0.3, and 0.6 again at alpha 1.
        if (m_ShieldAlpha < 0) m_ShieldAlpha = image->m_Color.a;
        image->m_Color.a = m_ShieldAlpha * std::clamp(alpha, 0.0f, 1.0f);
    }
}

void HideUntilShown(Lumo::View::Controller& controller) {
    if (Lumo::View::SceneAnimation* animation = controller.Animation.Get()) animation->HideBeforeShowing();
}
