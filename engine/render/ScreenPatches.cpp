/*
 * Works out which pixels a box can touch and reduces a list of such rectangles to a few.
 * Projection gives one clipped rectangle per box. Joining first merges neighbours until none are
 * close, then merges the cheapest pairs until the limit is met.
 */
#include "engine/render/ScreenPatches.h"

#include <algorithm>
#include <cmath>

namespace wag {

PixelRect ScreenRectOf(const glm::mat4& mvp, glm::vec3 lo, glm::vec3 hi, glm::ivec2 size, int pad) {
    const PixelRect whole{0, 0, size.x, size.y};
    glm::vec2 a(1e30f), b(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec4 c = mvp * glm::vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1);
        // Written as a negation so that a NaN also ends up with the whole target.
        if (!(c.w > 1e-5f)) return whole;
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        a = glm::min(a, ndc);
        b = glm::max(b, ndc);
    }
    // NDC -1..1 maps to 0..size, so 0 on an 800 pixel width gives 400. The clamp keeps huge values
    // within int range.
    const glm::vec2 px0 = (glm::clamp(a, -2.0f, 2.0f) * 0.5f + 0.5f) * glm::vec2(size);
    const glm::vec2 px1 = (glm::clamp(b, -2.0f, 2.0f) * 0.5f + 0.5f) * glm::vec2(size);
    const PixelRect r{int(std::floor(px0.x)) - pad, int(std::floor(px0.y)) - pad, int(std::ceil(px1.x)) + pad,
                      int(std::ceil(px1.y)) + pad};
    return Intersection(r, whole);
}

std::vector<PixelRect> JoinRects(std::vector<PixelRect> rects, size_t most) {
    // Empty ones go first, since widening by NEAR could make them seem to have pixels.
    rects.erase(std::remove_if(rects.begin(), rects.end(), IsEmpty), rects.end());
    constexpr int NEAR = 8; // pixels: rectangles this close are drawn as one
    auto near = [&](const PixelRect& a, const PixelRect& b) {
        return !IsEmpty(Intersection(a + PixelRect(-NEAR, -NEAR, NEAR, NEAR), b));
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j)
                if (near(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    // The union may now reach rectangles already passed over, so the search starts
                    // again.
                    rects.erase(rects.begin() + long(j));
                    joined = true;
                }
    }
    while (rects.size() > std::max<size_t>(most, 1)) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // Two 10x10 squares in a row with a gap of 20 cost 400 - 200 = 200 extra pixels.
                const long long added = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (best < 0 || added < best) best = added, bi = i, bj = j;
            }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + long(bj));
    }
    return rects;
}

} // namespace wag
