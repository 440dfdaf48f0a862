#pragma once
// The screen stack's persistent object: the full-screen shield that blocks touches and doubles as
// the fade layer, the UI camera, the background camera, and the back-key poll.
#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "game/view/Tweener.h"

namespace wag {
class Canvas;
class Camera;
class UiImage;
} // namespace wag

namespace Lumo::View {

class ManagerObject : public Tweener {
public:
    enum class State {
        SHIELD_OFF = 0,
        SHIELD_ON = 1,
        SHIELD_FADE_IN = 2,
        SHIELD_FADE_OUT = 3,
        SCENE_LOADING = 4
    };

    wag::Ref<wag::Canvas> m_Canvas;
    wag::Ref<wag::Camera> m_BgCamera;
    wag::Ref<wag::Camera> m_UiCamera;
    wag::Ref<wag::UiImage> m_Shield;
    EaseType m_FadeInEaseType = EaseType::easeInOutExpo;
    EaseType m_FadeOutEaseType = EaseType::easeInOutExpo;
    wag::Color m_ShieldColor = wag::Color::Black();

    bool Active() const { return m_Active; }
    void SetActive(bool active);
    State GetState() const { return m_State; }
    wag::Camera* UICamera() const;

    void ShieldOn();
    void ShieldOff();
    void FadeOutScene();
    void FadeInScene();
    void OnFadedOut();
    void OnFadedIn();
    void ActivateBackgroundCamera(bool active);

    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

    static void Register();

protected:
    void OnCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;

private:
    static wag::Routine CoStart(wag::Ref<ManagerObject> self);
    void SetShieldAlpha(float alpha);

    bool m_Active = false;
    State m_State = State::SHIELD_OFF;
    EasingFunction m_FadeInEase = nullptr;
    EasingFunction m_FadeOutEase = nullptr;
    float m_StartAlpha = 0, m_EndAlpha = 0;
};

// Marks a main scene's camera: when it goes, the background camera comes back on.
class CameraDestroyer : public wag::Component {
protected:
    void OnDestroy() override;
};

// A canvas that keeps its own render mode and camera.
class DontChangeCanvasCamera : public wag::Component {};

} // namespace Lumo::View
