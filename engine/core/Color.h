/*
 * Holds a colour as four plain floats, white by default, with conversions to and from a glm vector
 * and a blend.
 */
#pragma once
#include <glm/glm.hpp>

namespace wag {

// Straight (not premultiplied) RGBA, 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    glm::vec4 Vec() const { return {r, g, b, a}; }
    static Color FromVec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Blends alpha like the other channels. t is not clamped: going from 0 to 1 with t = 1.5 gives
// 1.5, outside the usual range.
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace wag
