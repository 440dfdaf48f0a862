#include "game/view/ManagerObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/view/Controller.h"
#include "game/view/Manager.h"

#include <algorithm>
#include <cmath>

namespace Lumo::View {

using namespace wag;

void ManagerObject::OnCreate() {
    GetEngine().KeepAcrossLoads(&Object());
    m_FadeInEase = GetEasingFunction(m_FadeInEaseType);
    m_FadeOutEase = GetEasingFunction(m_FadeOutEaseType);
}

wag::Camera* ManagerObject::UICamera() const {
    return m_UiCamera.Get();
}

void ManagerObject::OnFirstRun() {
    StartRoutine(CoStart(Ref<ManagerObject>(this)));
}

Routine ManagerObject::CoStart(Ref<ManagerObject> self) {
    co_await NextFrame{};
    Engine& e = self->GetEngine();
    UiEventSystem& events = UiEventSystem::Of(e);
    const float dpi = e.Service<Screen>().dpi;
    // Scaled from the dispatcher's base value, not its current one, which already follows density.
    const float threshold = UiEventSystem::BASE_DRAG_THRESHOLD;
    events.SetDragThreshold(std::max(threshold, std::floor(threshold * dpi / 160.0f)));
    if (Canvas* own = self->m_Canvas.Get()) own->SetCamera(self->UICamera());
    for (Canvas* c : e.FindObjectsOfType<Canvas>(true))
        if (c->m_RenderMode != CanvasRenderMode::World && !c->GetComponent<DontChangeCanvasCamera>())
            c->SetCamera(self->UICamera());
    co_await NextFrame{};
    // A request already under way keeps its shield until it is done.
    if (self->m_State == State::SHIELD_ON && !Manager::InTransition()) self->ShieldOff();
}

void ManagerObject::OnFrame() {
    UpdateProgress();
    Manager::CheckStalledLoad();
    // The device back key goes to the top scene, never during a fade, animation or loading overlay.
    if (Input::BackPressed() && !Manager::IsActiveShield()) Manager::KeyBack();
}

void ManagerObject::SetActive(bool active) {
    m_Active = active;
    if (UiImage* shield = m_Shield.Get()) shield->Object().SetActive(active);
}

void ManagerObject::SetShieldAlpha(float alpha) {
    if (UiImage* shield = m_Shield.Get()) shield->m_Color = m_ShieldColor.WithAlpha(alpha);
}

void ManagerObject::ShieldOn() {
    if (m_State != State::SHIELD_OFF) return;
    m_State = State::SHIELD_ON;
    SetActive(true);
    SetShieldAlpha(0);
}

void ManagerObject::ShieldOff() {
    if (m_State != State::SHIELD_ON) return;
    m_State = State::SHIELD_OFF;
    SetActive(false);
}

void ManagerObject::FadeOutScene() {
    Stop(false);
    SetActive(true);
    const float duration = Manager::SceneFadeOutDuration();
    if (duration <= 0) {
        // No fade, but the old scene still takes no touch while the new one loads.
        SetShieldAlpha(0);
        OnFadedOut();
        return;
    }
    m_State = State::SHIELD_FADE_OUT;
    m_StartAlpha = 0;
    m_EndAlpha = 1;
    m_AnimationDuration = duration;
    ApplyProgress(0); // the first frame shows the old scene, not the shield's last colour
    Play();
}

void ManagerObject::FadeInScene() {
    Stop(false);
    const float duration = Manager::SceneFadeInDuration();
    if (duration <= 0) {
        // No fade: the scene is shown at once, and told so.
        OnFadedIn();
        return;
    }
    SetActive(true);
    m_State = State::SHIELD_FADE_IN;
    m_StartAlpha = 1;
    m_EndAlpha = 0;
    m_AnimationDuration = duration;
    ApplyProgress(0);
    Play();
}

void ManagerObject::ApplyProgress(float progress) {
    EasingFunction ease = m_State == State::SHIELD_FADE_IN ? m_FadeInEase : m_FadeOutEase;
    if (!ease) ease = GetEasingFunction(EaseType::easeInOutExpo);
    SetShieldAlpha(ease(m_StartAlpha, m_EndAlpha, progress));
}

void ManagerObject::OnEndAnimation() {
    if (m_State == State::SHIELD_FADE_OUT)
        OnFadedOut();
    else if (m_State == State::SHIELD_FADE_IN)
        OnFadedIn();
}

void ManagerObject::OnFadedOut() {
    m_State = State::SCENE_LOADING;
    Manager::OnFadedOut();
}

void ManagerObject::OnFadedIn() {
    m_State = State::SHIELD_OFF;
    SetActive(false);
    Manager::OnFadedIn();
}

void ManagerObject::ActivateBackgroundCamera(bool active) {
    if (Camera* bg = m_BgCamera.Get()) bg->Object().SetActive(active);
}

void CameraDestroyer::OnDestroy() {
    if (ManagerObject* o = Manager::PeekObject()) o->ActivateBackgroundCamera(true);
}

} // namespace Lumo::View
