#pragma once
// Pixel rectangles for drawing a frame anew only where it changed: {x0, y0, x1, y1}, half-open,
// rows counted from the bottom as GL does.
#include <glm/glm.hpp>
#include <vector>

namespace wag {

using PixelRect = glm::ivec4;

inline bool IsEmpty(const PixelRect& r) {
    return r.z <= r.x || r.w <= r.y;
}
inline long long Area(const PixelRect& r) {
    return IsEmpty(r) ? 0 : (long long)(r.z - r.x) * (r.w - r.y);
}
inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {glm::min(glm::ivec2(a), glm::ivec2(b)), glm::max(glm::ivec2(a.z, a.w), glm::ivec2(b.z, b.w))};
}
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const glm::ivec2 lo = glm::max(glm::ivec2(a), glm::ivec2(b));
    const glm::ivec2 hi = glm::min(glm::ivec2(a.z, a.w), glm::ivec2(b.z, b.w));
    return {lo, glm::max(lo, hi)};
}

// Where a box (mesh space) can show on a target of `size` pixels seen through `mvp`, widened by
// `pad` pixels for rasterisation: the whole target when a corner lies at or behind the eye, empty
// when none of it shows.
PixelRect ScreenRectOf(const glm::mat4& mvp, glm::vec3 lo, glm::vec3 hi, glm::ivec2 size, int pad = 2);

// The same pixels (or more) in fewer rectangles: ones that overlap or nearly touch are joined, then
// the pair whose join adds least until at most `most` are left. Empty ones are dropped.
std::vector<PixelRect> JoinRects(std::vector<PixelRect> rects, size_t most = 4);

} // namespace wag
