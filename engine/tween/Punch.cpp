#include "engine/tween/Punch.h"

#include "engine/tween/ReducedMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wag {
namespace {

// Key i of n swings as a multiple of the punch: the first reaches it fully, the others shrink
// linearly and alternate sides; the ends rest at zero.
float Key(int i, int n, float elasticity) {
    if (i <= 0 || i >= n) return 0.0f;
    const float size = float(n - i) / float(n - 1);
    return i % 2 == 1 ? size : -size * elasticity;
}

} // namespace

glm::vec3 PunchOffset(float t, const PunchSettings& settings, float duration) {
    if (ReducedMotion()) return glm::vec3(0.0f);
    const int n = std::max(2, int(float(std::max(settings.vibrato, 0)) * std::max(duration, 0.0f)));
    const float elasticity = std::clamp(settings.elasticity, 0.0f, 1.0f);
    const float pos = std::clamp(t, 0.0f, 1.0f) * float(n);
    const int i = std::min(int(pos), n - 1);
    // Sine-shaped between keys: each swing eases out of one side and into the next, like a spring.
    const float u = pos - float(i);
    const float w = 0.5f - 0.5f * std::cos(u * std::numbers::pi_v<float>);
    const float k = Key(i, n, elasticity) + (Key(i + 1, n, elasticity) - Key(i, n, elasticity)) * w;
    return settings.punch * k;
}

} // namespace wag
