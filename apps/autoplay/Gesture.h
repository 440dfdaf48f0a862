#pragma once
// A gesture is what a finger does: press at a point, glide to others, pause, lift. Strategies plan
// them; the GesturePlayer turns them into pointer input, one frame at a time, at a human pace.
#include <glm/glm.hpp>
#include <vector>

namespace wag {

struct PointerStep {
    enum Kind { Press, Glide, Hold, Release } kind;
    glm::vec2 to{0};
    double seconds = 0;
};

class Gesture {
public:
    // A person's glides take between these many seconds, and a pause no longer than MAX_HOLD.
    static constexpr double MIN_GLIDE = 0.2, MAX_GLIDE = 0.6;
    static constexpr double MAX_HOLD = 5;

    Gesture& Press(glm::vec2 at);
    // Moves the finger in a straight line; `seconds` is kept within a person's pace.
    Gesture& Glide(glm::vec2 to, double seconds);
    // Pauses, with the finger down or up.
    Gesture& Hold(double seconds);
    Gesture& Release();
    // Press, a short pause, lift.
    Gesture& Tap(glm::vec2 at);

    const std::vector<PointerStep>& Steps() const { return m_steps; }
    bool Empty() const { return m_steps.empty(); }

private:
    std::vector<PointerStep> m_steps;
};

} // namespace wag
