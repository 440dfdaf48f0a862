#include "apps/autoplay/GesturePlayer.h"

#include <algorithm>

namespace wag {

void GesturePlayer::Play(Gesture gesture) {
    m_gesture = std::move(gesture);
    m_next = 0;
    m_elapsed = 0;
    m_begun = false;
}

void GesturePlayer::Cancel() {
    m_gesture = Gesture();
    m_next = 0;
    if (m_pressed) m_input.Release();
    m_pressed = false;
}

void GesturePlayer::Frame(double seconds) {
    if (!Busy()) return;
    const PointerStep& step = m_gesture.Steps()[m_next];
    auto done = [&] {
        ++m_next;
        m_elapsed = 0;
        m_begun = false;
    };
    switch (step.kind) {
    case PointerStep::Press:
        m_input.Press(step.to);
        m_pressed = true;
        done();
        return;
    case PointerStep::Release:
        if (m_pressed) m_input.Release();
        m_pressed = false;
        done();
        return;
    case PointerStep::Glide: {
        // The first frame of a glide starts from where the finger is; the last lands on the target.
        if (!m_begun) m_from = m_input.LastPosition();
        m_begun = true;
        m_elapsed += seconds;
        // Frame times of 1/60 s sum to just under whole steps: the last frame lands exactly.
        const double t = std::min(1.0, (m_elapsed + 1e-9) / std::max(step.seconds, 1e-6));
        m_input.Move(m_from + (step.to - m_from) * float(t));
        if (t >= 1) done();
        return;
    }
    case PointerStep::Hold:
        m_elapsed += seconds;
        if (m_elapsed >= step.seconds - 1e-9) done();
        return;
    }
}

} // namespace wag
