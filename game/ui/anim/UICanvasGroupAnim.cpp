#include "game/ui/anim/UICanvasGroupAnim.h"

#include "engine/core/Clock.h"

void UICanvasGroupAnim::Animate() {
    // Once at a time: a second call starts the reveal over rather than running two.
    StopRoutine(m_Reveal);
    m_Reveal = StartRoutine(CoAnimate());
}

namespace {
// Waits until `step` steps after `start`: counted from the start, not from each wake-up, so frame
// rounding does not add up over a long row of parts.
wag::WaitSeconds Until(double start, int step) {
    return wag::WaitSeconds{start + UICanvasGroupAnim::STEP * step - wag::Time::GameTime()};
}
} // namespace

wag::Routine UICanvasGroupAnim::CoAnimate() {
    const double start = wag::Time::GameTime();
    int step = 1;
    co_await Until(start, step);
    for (const wag::Ref<wag::SceneObject>& part : m_DisplayObjects) {
        if (wag::SceneObject* o = part.Get()) o->SetActive(true);
        co_await Until(start, ++step);
    }
    co_await Until(start, ++step);
    if (wag::SceneObject* skip = m_SkipButton.Get()) skip->SetActive(true);
}
