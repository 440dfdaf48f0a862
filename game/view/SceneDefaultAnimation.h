#pragma once
// The everyday show/hide of a layered scene: its root rectangle slides in from an edge, grows from
// nothing or fades in, on real time, and slides, shrinks or fades back out. Sits on the rectangle it
// moves; a fade needs a canvas group there (one is added when missing).
#include "engine/core/Component.h"
#include "game/view/SceneAnimation.h"

#include <glm/glm.hpp>

namespace wag {
class RectTransform;
class CanvasGroup;
} // namespace wag

namespace Lumo::View {

class SceneDefaultAnimation : public SceneAnimation {
public:
    enum class AnimationType {
        None = 0,
        Fade = 1,
        Scale = 2,
        SlideFromBottom = 3,
        SlideFromTop = 4,
        SlideFromLeft = 5,
        SlideFromRight = 6,
    };
    enum class State { IDLE = 0, SHOW = 1, HIDE = 2 };
    static constexpr float FALLBACK_DURATION = 0.283f;

    AnimationType m_AnimationType = AnimationType::SlideFromRight;
    EaseType m_ShowEaseType = EaseType::easeInOutExpo;
    EaseType m_HideEaseType = EaseType::easeInOutExpo;
    // The scene's dimming backdrop comes and goes with it (eased like the run), so a popup's shade
    // never shows before its window does.
    bool m_WithBackdrop = true;

    glm::vec2 m_Start{0}, m_End{0};
    State m_State = State::IDLE;

    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;
    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;

    // Travel of the slides: the enclosing canvas's size in its units, else the screen in pixels.
    glm::vec2 ReferenceSize();

protected:
    void OnCreate() override;

private:
    wag::RectTransform* Rect();
    wag::CanvasGroup* Group();
    void Apply(glm::vec2 value);
    void Backdrop(float amount);
    // The show run's start and end for the current pose.
    std::pair<glm::vec2, glm::vec2> ShowRange();
    void Run(State state, glm::vec2 start, glm::vec2 end);

    wag::Ref<wag::RectTransform> m_RectTransform;
    wag::Ref<wag::RectTransform> m_CanvasRectTransform;
    wag::Ref<wag::SceneObject> m_CanvasObject;
    wag::Ref<wag::CanvasGroup> m_CanvasGroup;
    EasingFunction m_ShowEase = nullptr;
    EasingFunction m_HideEase = nullptr;
    float m_BackdropAlpha = -1; // the backdrop's own alpha, read the first time it is dimmed
};

} // namespace Lumo::View
