/*
 * Turns a show or hide into a run between two 2D values, which stand for alpha, scale or anchored
 * position depending on the animation type. ShowRange gives the ends, Run stores them and starts
 * the tween, ApplyProgress eases each step onto the object and the backdrop, and OnEndAnimation
 * reports the end through the base class. Type None skips the run and reports at once.
 */
#include "game/view/SceneDefaultAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/view/Controller.h"
#include "game/view/Manager.h"

#include <algorithm>

namespace Lumo::View {

void SceneDefaultAnimation::OnCreate() {
    const float duration = Manager::SceneAnimationDuration();
    // Zero or less gives 0.283, so a zero duration does not switch the animation off; type None
    // does that.
    m_AnimationDuration = duration > 0 ? duration : FALLBACK_DURATION;
    m_ShowEase = GetEasingFunction(m_ShowEaseType);
    m_HideEase = GetEasingFunction(m_HideEaseType);
}

wag::RectTransform* SceneDefaultAnimation::Rect() {
    if (!m_RectTransform) m_RectTransform = Object().GetComponent<wag::RectTransform>();
    return m_RectTransform.Get();
}

wag::CanvasGroup* SceneDefaultAnimation::Group() {
    if (!m_CanvasGroup) {
        auto* group = Object().GetComponent<wag::CanvasGroup>();
        m_CanvasGroup = group ? group : Object().AddComponent<wag::CanvasGroup>();
    }
    return m_CanvasGroup.Get();
}

glm::vec2 SceneDefaultAnimation::ReferenceSize() {
    if (!m_CanvasObject)
        for (wag::SceneObject* o = &Object(); o; o = o->Parent())
            if (o->GetComponent<wag::Canvas>()) {
                m_CanvasObject = o;
                m_CanvasRectTransform = o->GetComponent<wag::RectTransform>();
                break;
            }
    if (const wag::SceneObject* canvas = m_CanvasObject.Get())
        return wag::RectTransform::FrameOf(*canvas).Size();
    return glm::vec2(GetEngine().Service<wag::Screen>().sizePx);
}

std::pair<glm::vec2, glm::vec2> SceneDefaultAnimation::ShowRange() {
    const wag::RectTransform* rect = Rect();
    // Only the sideways slides keep this y; the vertical ones end at 0 whatever it was. With width
    // 1080 and y 40, a slide from the right runs from (1080, 40) to (0, 40).
    const float y = rect ? rect->m_AnchoredPosition.y : 0;
    const glm::vec2 size = ReferenceSize();
    switch (m_AnimationType) {
    case AnimationType::Fade:
    case AnimationType::Scale:
        return {glm::vec2(0), glm::vec2(1)};
    case AnimationType::SlideFromBottom:
        return {{0, -size.y}, {0, 0}};
    case AnimationType::SlideFromTop:
        return {{0, size.y}, {0, 0}};
    case AnimationType::SlideFromLeft:
        return {{-size.x, y}, {0, y}};
    case AnimationType::SlideFromRight:
        return {{size.x, y}, {0, y}};
    case AnimationType::None:
        break;
    }
    return {glm::vec2(0), glm::vec2(0)};
}

void SceneDefaultAnimation::Apply(glm::vec2 value) {
    switch (m_AnimationType) {
    case AnimationType::None:
        return;
    case AnimationType::Fade:
        // An easing curve may overshoot its ends, so alpha is clamped; position and scale are left
        // free to.
        if (wag::CanvasGroup* group = Group()) group->m_Alpha = std::clamp(value.x, 0.0f, 1.0f);
        return;
    case AnimationType::Scale:
        Object().GetTransform().SetLocalScale({value.x, value.y, 1});
        return;
    default:
        if (wag::RectTransform* rect = Rect()) rect->m_AnchoredPosition = value;
    }
}

void SceneDefaultAnimation::Backdrop(float amount) {
    if (!m_WithBackdrop || m_AnimationType == AnimationType::None) return;
    Controller* c = m_Controller.Get();
    wag::SceneObject* shield = c ? c->m_Shield.Get() : nullptr;
    auto* image = shield ? shield->GetComponent<wag::UiImage>() : nullptr;
    if (!image) return;
    // Read once, before the first write below, since afterwards the colour holds the dimmed value:
    // a second read after Backdrop(0) would leave the shade at 0 for good. An own alpha of 0.6 at
    // amount 0.5 gives 0.3.
    if (m_BackdropAlpha < 0) m_BackdropAlpha = image->m_Color.a;
    image->m_Color.a = m_BackdropAlpha * std::clamp(amount, 0.0f, 1.0f);
}

void SceneDefaultAnimation::HideBeforeShowing() {
    if (m_AnimationType == AnimationType::None) return;
    if (m_AnimationType == AnimationType::Scale)
        Object().GetTransform().SetLocalScale(glm::vec3(0));
    else
        Apply(ShowRange().first);
    Backdrop(0);
}

void SceneDefaultAnimation::Run(State state, glm::vec2 start, glm::vec2 end) {
    // ApplyProgress picks its easing by the state, so all three are set before Play.
    m_Start = start;
    m_End = end;
    m_State = state;
    Play();
}

void SceneDefaultAnimation::Show() {
    if (m_AnimationType == AnimationType::None) {
        OnShown();
        return;
    }
    const auto [start, end] = ShowRange();
    Run(State::SHOW, start, end);
}

void SceneDefaultAnimation::Hide() {
    if (m_AnimationType == AnimationType::None) {
        OnHidden();
        return;
    }
    const auto [start, end] = ShowRange();
    // The show's ends swapped, so a sliding scene leaves by the edge it came from.
    Run(State::HIDE, end, start);
}

void SceneDefaultAnimation::ApplyProgress(float progress) {
    const EasingFunction ease = m_State == State::SHOW ? m_ShowEase : m_HideEase;
    if (!ease) return;
    Apply({ease(m_Start.x, m_End.x, progress), ease(m_Start.y, m_End.y, progress)});
    Backdrop(m_State == State::SHOW ? ease(0, 1, progress) : ease(1, 0, progress));
}

void SceneDefaultAnimation::OnEndAnimation() {
    // Copied and reset first, so a run started from the callbacks keeps its own state.
    const State state = m_State;
    m_State = State::IDLE;
    if (state == State::HIDE)
        OnHidden();
    else if (state == State::SHOW)
        OnShown();
}

} // namespace Lumo::View
