/*
 * Reduces the work of drawing UI quads using only their corners, uvs, colour and clip, with no GL
 * calls. One function shrinks a textured quad in place; the other leaves its quad alone and
 * reports a box that a clear can fill. They suit different quads, since the second refuses
 * anything textured. Corners run top-left, top-right, bottom-right, bottom-left with y downwards,
 * while v and the returned box's y run upwards, hence the flips.
 */
#include "engine/render/UiQuadCulling.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace wag {

bool TrimToVisible(UiQuad& q) {
    const Texture* t = q.texture;
    // Mipmaps and wrapping spread texels further than one step; leave those quads whole.
    if (!t || t->HasMipmaps() || t->Repeats()) return true;
    const glm::ivec4 vis = t->VisibleRect();
    if (vis.z <= 0 || vis.w <= 0) return false;
    const glm::vec4 r = q.uvRect;
    constexpr float EPS = 1e-4f;
    // Uvs beyond the picture repeat its edge texels, which the visible rectangle does not
    // describe, and a span near zero would blow up the divisions below.
    if (std::min(r.x, r.x + r.z) < -EPS || std::max(r.x, r.x + r.z) > 1 + EPS ||
        std::min(r.y, r.y + r.w) < -EPS || std::max(r.y, r.y + r.w) > 1 + EPS || std::abs(r.z) < EPS ||
        std::abs(r.w) < EPS)
        return true;
    const glm::vec2 *c = q.corners, skew = c[0] + c[2] - c[1] - c[3];
    if (std::abs(skew.x) + std::abs(skew.y) > 1e-3f) return true; // not a parallelogram
    // One texel of margin: linear filtering reaches that far.
    const float w = float(t->Width()), h = float(t->Height());
    // For a 100 by 50 texture with visible texels {20, 10, 30, 20}, u runs from 0.19 to 0.51 and v
    // from 0.38 to 0.82. A quad showing the whole picture then keeps s 0.19 to 0.51 and t 0.18 to
    // 0.62.
    const float u0 = float(std::max(vis.x - 1, 0)) / w,
                u1 = float(std::min(vis.x + vis.z + 1, t->Width())) / w;
    const float v0 = 1 - float(std::min(vis.y + vis.w + 1, t->Height())) / h;
    const float v1 = 1 - float(std::max(vis.y - 1, 0)) / h;
    // Quad parameters: s left to right, t top to bottom; u = r.x + s r.z, v = r.y + (1 - t) r.w.
    float s0 = (u0 - r.x) / r.z, s1 = (u1 - r.x) / r.z;
    float t0 = 1 - (v1 - r.y) / r.w, t1 = 1 - (v0 - r.y) / r.w;
    // A mirrored picture has a negative uv span, which reverses the order of the limits.
    if (s0 > s1) std::swap(s0, s1);
    if (t0 > t1) std::swap(t0, t1);
    s0 = std::max(s0, 0.0f);
    t0 = std::max(t0, 0.0f);
    s1 = std::min(s1, 1.0f);
    t1 = std::min(t1, 1.0f);
    // The quad shows only a clear part of the picture.
    if (s0 >= s1 || t0 >= t1) return false;
    if (s0 == 0 && t0 == 0 && s1 == 1 && t1 == 1) return true;
    const glm::vec2 o = c[0], across = c[1] - c[0], down = c[3] - c[0];
    auto at = [&](float s, float tt) { return o + across * s + down * tt; };
    q.corners[0] = at(s0, t0);
    q.corners[1] = at(s1, t0);
    q.corners[2] = at(s1, t1);
    q.corners[3] = at(s0, t1);
    // The uv origin is the bottom edge, so it comes from t1.
    q.uvRect = {r.x + s0 * r.z, r.y + (1 - t1) * r.w, (s1 - s0) * r.z, (t1 - t0) * r.w};
    return true;
}

std::optional<glm::ivec4> SolidBox(const UiQuad& q, glm::ivec2 screen) {
    if (q.texture || q.color.a < 1) return std::nullopt;
    for (float v : {q.color.r, q.color.g, q.color.b})
        if (v < 0 || v > 1) return std::nullopt;
    const glm::vec2* c = q.corners; // top-left, top-right, bottom-right, bottom-left
    if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x) return std::nullopt;
    float edges[4] = {std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::max(c[0].x, c[1].x),
                      std::max(c[0].y, c[3].y)};
    for (float& e : edges) {
        const float whole = std::round(e);
        if (std::abs(e - whole) > 1e-3f) return std::nullopt;
        e = whole;
    }
    glm::ivec4 box{int(edges[0]), int(edges[1]), int(edges[2]), int(edges[3])}; // x0, y0, x1, y1
    if (q.clip) {
        const glm::vec4& k = *q.clip; // the same pixels the clip's scissor keeps
        box.x = std::max(box.x, int(std::floor(k.x)));
        box.y = std::max(box.y, int(std::floor(k.y)));
        // A clip from x 10.5 with width 20.2 keeps pixels 10 up to, not including, 31.
        box.z = std::min(box.z, int(std::floor(k.x)) + std::max(0, int(std::ceil(k.z))));
        box.w = std::min(box.w, int(std::floor(k.y)) + std::max(0, int(std::ceil(k.w))));
    }
    box = glm::clamp(box, glm::ivec4(0), glm::ivec4(screen, screen));
    // On a screen 960 high, rows 100 to 140 give y 820 and height 40. A quad clipped away entirely
    // gives a box of zero width or height, not an empty optional.
    return glm::ivec4(box.x, screen.y - box.w, std::max(0, box.z - box.x), std::max(0, box.w - box.y));
}

} // namespace wag
