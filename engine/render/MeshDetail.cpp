/*
 * Chooses how coarse each round item may be drawn for one camera. ChooseDetail estimates the
 * item's radius in pixels, looks up the fewest segments that suit it and swaps the item's mesh
 * pointer. The estimate takes the largest scale and the nearest depth, so it leans towards more
 * segments.
 */
#include "engine/render/MeshDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>

namespace wag {

namespace {

constexpr float TOLERANCE_PX = 0.5f;
constexpr int MIN_SEGMENTS = 8;
constexpr int STEP = 4;
constexpr int MAX_SEGMENTS = 256; // above this nothing is made coarser

// Largest pixel radius an n-gon may have and still stray no more than the tolerance, for n = 8,
// 12, ... MAX_SEGMENTS: error of an n-gon of radius r is r * (1 - cos(pi / n)).
const std::array<float, (MAX_SEGMENTS - MIN_SEGMENTS) / STEP + 1>& MaxRadiusPx() {
    static const auto table = [] {
        std::array<float, (MAX_SEGMENTS - MIN_SEGMENTS) / STEP + 1> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            const double n = MIN_SEGMENTS + STEP * double(i);
            // For n = 8 this is 0.5 / (1 - cos 22.5°), about 6.6 pixels; for n = 12 it is about
            // 14.7.
            t[i] = float(TOLERANCE_PX / (1 - std::cos(glm::pi<double>() / n)));
        }
        return t;
    }();
    return table;
}

float LargestAxisScale(const glm::mat4& m) {
    const float sx = glm::dot(glm::vec3(m[0]), glm::vec3(m[0]));
    const float sy = glm::dot(glm::vec3(m[1]), glm::vec3(m[1]));
    const float sz = glm::dot(glm::vec3(m[2]), glm::vec3(m[2]));
    return std::sqrt(std::max({sx, sy, sz}));
}

} // namespace

int SegmentsForPixelRadius(float radiusPx, int full) {
    const auto& maxRadius = MaxRadiusPx();
    // The cap also keeps the table index in range. Example: 10 pixels with `full` 24 is too much
    // for 8 segments (6.6) but fits 12 (14.7), so 12 is returned.
    const int last = std::min(full, MAX_SEGMENTS);
    for (int n = MIN_SEGMENTS; n < last; n += STEP)
        if (radiusPx <= maxRadius[size_t((n - MIN_SEGMENTS) / STEP)]) return n;
    return full;
}

float NearestPixelRadius(const CameraParams& camera, const glm::mat4& view, int viewportHeightPx,
                         const glm::mat4& model, float radius, float boundRadius) {
    const float scale = LargestAxisScale(model);
    const float z = (view * model[3]).z; // the camera looks along its +Z
    const float nearest = z - boundRadius * scale;
    // With a positive near plane this also keeps the division below away from zero and negative
    // depths.
    if (nearest <= camera.nearPlane) return -1;
    // Pixels per unit at depth 1: 1080 pixels at 60 degrees give 540 / tan 30°, about 935. A
    // radius of 0.5 at depth 50 then shows as about 9.4 pixels.
    const float pxPerUnit = 0.5f * float(viewportHeightPx) / std::tan(glm::radians(camera.fovY) * 0.5f);
    return radius * scale * pxPerUnit / nearest;
}

void ChooseDetail(const CameraParams& camera, glm::ivec2 targetPx, std::vector<DrawItem>& items) {
    // viewport.w is a share of the target's height, and the result is kept to at least one pixel.
    const int heightPx = std::max(1, int(std::lround(camera.viewport.w * float(targetPx.y))));
    std::optional<glm::mat4> view;
    for (DrawItem& item : items) {
        const MeshDetail* detail = item.detail;
        if (!detail) continue;
        // Worked out once, and only when some item has a detail source.
        if (!view) view = camera.ViewMatrix();
        const float radiusPx =
            NearestPixelRadius(camera, *view, heightPx, item.model, detail->Radius(), detail->BoundRadius());
        if (radiusPx < 0) continue; // reaches the near plane: the full mesh
        const int full = detail->FullSegments();
        const int segments = SegmentsForPixelRadius(radiusPx, full);
        if (segments >= full) continue;
        // When no copy can be had, the item keeps its full mesh.
        if (const GpuMesh* coarse = detail->AtSegments(segments)) item.mesh = coarse;
    }
}

} // namespace wag
