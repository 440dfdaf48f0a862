/*
 * Turns random draws into a list of offset keys at construction, then plays the list back by
 * linear interpolation. The keys between the two zero ends are directions scaled by strength and
 * fade, each derived from the one before it. How directions are drawn depends on how many axes
 * have strength; with none, the keys are all zero.
 */
#include "engine/tween/Shake.h"

#include "engine/tween/ReducedMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace wag {
namespace {

// Without a generator each draw is 0.5, which makes the stray zero, so every new direction points
// straight back.
float Draw(const Random01& random) {
    return random ? std::clamp(random(), 0.0f, 1.0f) : 0.5f;
}

// Rodrigues' rotation of v about a unit axis.
glm::vec3 Rotate(const glm::vec3& v, float angle, const glm::vec3& axis) {
    const float c = std::cos(angle), s = std::sin(angle);
    return v * c + glm::cross(axis, v) * s + axis * glm::dot(axis, v) * (1.0f - c);
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // The cross product with X shrinks towards zero as v nears the X axis and could not be
    // normalized, so Y takes over there.
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

} // namespace

Shake::Shake(float duration, const ShakeSettings& settings, const Random01& random)
    : m_snapping(settings.snapping) {
    // At least two moves leave one key between the zero ends and keep the fade's divisor above
    // zero. Vibrato 10 over 0.5 s gives 5 moves and 6 keys.
    const int moves = std::max(2, int(float(settings.vibrato) * std::max(duration, 0.0f)));
    const float spread = glm::radians(std::clamp(settings.randomness, 0.0f, 180.0f));
    const glm::vec3 s = settings.strength;
    const bool active[3] = {s.x != 0.0f, s.y != 0.0f, s.z != 0.0f};
    const int axes = int(active[0]) + int(active[1]) + int(active[2]);

    m_keys.reserve(size_t(moves) + 1);
    m_keys.emplace_back(0.0f);
    // Directions live in the space of the axes that shake, so a flat shake never wastes a swing on
    // an axis that cannot move. Each new direction points roughly back, give or take `spread`.
    glm::vec3 dir(0.0f);
    float angle = 0.0f;
    int sign = Draw(random) < 0.5f ? 1 : -1;
    for (int i = 1; i < moves; ++i) {
        // Drawn on each pass whichever axis case follows; moving it would change the directions a
        // seeded generator yields.
        const float strayFactor = Draw(random) * 2.0f - 1.0f;
        if (axes == 1) {
            sign = -sign;
            dir = glm::vec3(active[0] ? 1.0f : 0.0f, active[1] ? 1.0f : 0.0f, active[2] ? 1.0f : 0.0f) *
                  float(sign);
        } else if (axes == 2) {
            // The first angle is free; later ones add a half turn plus or minus `spread`, so 90
            // degrees allows turns of 90 to 270.
            angle = i == 1 ? Draw(random) * glm::two_pi<float>()
                           : angle + glm::pi<float>() + strayFactor * spread;
            const float c = std::cos(angle), n = std::sin(angle);
            if (!active[0])
                dir = {0.0f, c, n};
            else if (!active[1])
                dir = {c, 0.0f, n};
            else
                dir = {c, n, 0.0f};
        } else if (axes == 3) {
            if (i == 1) {
                // A uniform height and a uniform angle around it spread the first direction evenly
                // over the sphere.
                const float z = Draw(random) * 2.0f - 1.0f;
                const float a = Draw(random) * glm::two_pi<float>();
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = {r * std::cos(a), r * std::sin(a), z};
            } else {
                // The axis is perpendicular to dir, so the tilt below is exactly the angle away
                // from straight back. Spinning the axis around dir picks the side, which is why
                // the stray's sign can be dropped.
                const glm::vec3 axis =
                    Rotate(AnyPerpendicular(dir), Draw(random) * glm::two_pi<float>(), dir);
                dir = glm::normalize(Rotate(-dir, std::abs(strayFactor) * spread, axis));
            }
        }
        // With 5 moves the four inner keys fade as 1, 0.75, 0.5 and 0.25.
        const float fade = settings.fadeOut ? float(moves - i) / float(moves - 1) : 1.0f;
        m_keys.push_back(dir * s * fade);
    }
    m_keys.emplace_back(0.0f);
}

glm::vec3 Shake::Offset(float t) const {
    // The directions were still drawn, so the game's random sequence is the same either way.
    if (m_keys.size() < 2 || ReducedMotion()) return glm::vec3(0.0f);
    const float pos = std::clamp(t, 0.0f, 1.0f) * float(m_keys.size() - 1);
    // At t = 1, pos is the last key's index; staying on the final pair with weight 1 avoids
    // reading past the end.
    const size_t i = std::min(size_t(pos), m_keys.size() - 2);
    glm::vec3 v = glm::mix(m_keys[i], m_keys[i + 1], pos - float(i));
    if (m_snapping) v = glm::round(v);
    return v;
}

} // namespace wag
