#pragma once
// Shake: a jittery offset that starts and ends at zero. The random directions are drawn once when
// the shake is built (normally when its tween starts), so evaluating it is pure and repeatable.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace wag {

// Uniform draws in [0, 1): pass the game's seeded generator so shakes replay identically.
using Random01 = std::function<float()>;

struct ShakeSettings {
    glm::vec3 strength{1.0f}; // largest offset per axis; an axis at 0 stays still
    int vibrato = 10;         // direction changes per second
    float randomness = 90.0f; // degrees each new direction may stray from straight back (0..180)
    bool fadeOut = true;      // offsets shrink towards the end
    bool snapping = false;    // round offsets to whole units (pixel-exact UI)
};

class Shake {
public:
    Shake() = default;
    Shake(float duration, const ShakeSettings& settings, const Random01& random);

    // Offset at progress t in 0..1 (clamped); zero at both ends.
    glm::vec3 Offset(float t) const;
    size_t KeyCount() const { return m_keys.size(); }

private:
    std::vector<glm::vec3> m_keys; // evenly spaced in t, first and last are zero
    bool m_snapping = false;
};

} // namespace wag
