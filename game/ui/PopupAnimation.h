#pragma once
// How the popups come and go: the window grows in with a little overshoot while it and the backdrop
// fade in, and shrinks a touch as they fade out. Runs on real time, like every screen change.
#include "game/view/SceneAnimation.h"

namespace Lumo::View {
class Controller;
}

class PopupAnimation : public Lumo::View::SceneAnimation {
public:
    wag::Ref<wag::SceneObject> m_Window; // the panel that scales; a canvas group on it fades
    float m_ShowFromScale = 0.8f;
    float m_HideToScale = 0.9f;

    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;
    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

protected:
    void OnCreate() override;

private:
    enum class State { IDLE, SHOW, HIDE };
    void Pose(float scale, float alpha);
    void Run(State state);
    State m_State = State::IDLE;
    float m_ShieldAlpha = -1; // the backdrop's own alpha, read the first time it is faded
};

// For a popup's OnActive: its backdrop was made just before, and hidden now it never shows for a
// frame before the window grows in with it.
void HideUntilShown(Lumo::View::Controller& controller);
