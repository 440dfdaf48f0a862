/*
 * Builds a gesture as a list of steps; each call adds to the end and returns the same object, so
 * calls can be chained.
 */
#include "apps/autoplay/Gesture.h"

#include <algorithm>

namespace wag {

Gesture& Gesture::Press(glm::vec2 at) {
    m_steps.push_back({PointerStep::Press, at, 0});
    return *this;
}

Gesture& Gesture::Glide(glm::vec2 to, double seconds) {
    // 0 s becomes 0.2 s, and 2 s becomes 0.6 s.
    m_steps.push_back({PointerStep::Glide, to, std::clamp(seconds, MIN_GLIDE, MAX_GLIDE)});
    return *this;
}

Gesture& Gesture::Hold(double seconds) {
    m_steps.push_back({PointerStep::Hold, {0, 0}, std::clamp(seconds, 0.0, MAX_HOLD)});
    return *this;
}

Gesture& Gesture::Release() {
    m_steps.push_back({PointerStep::Release, {0, 0}, 0});
    return *this;
}

Gesture& Gesture::Tap(glm::vec2 at) {
    return Press(at).Hold(0.08).Release();
}

} // namespace wag
