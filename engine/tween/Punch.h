#pragma once
// Punch: a kick towards `punch` that springs back and forth around zero with shrinking swings and
// settles at zero. Pure: no state, no randomness.
#include <glm/glm.hpp>

namespace wag {

struct PunchSettings {
    glm::vec3 punch{0.0f};   // the first swing's offset
    int vibrato = 10;        // swings per second; 0 gives one out-and-back pulse
    float elasticity = 1.0f; // 0: swings stay on the punch side; 1: the back-swings go as far past zero
};

// Offset at progress t in 0..1 (clamped) of a punch lasting `duration` seconds; zero at both ends.
glm::vec3 PunchOffset(float t, const PunchSettings& settings, float duration);

} // namespace wag
