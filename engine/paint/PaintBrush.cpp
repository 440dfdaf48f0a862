/*
 * Samples a brush image bilinearly with wrap-around, so the pattern repeats without a seam.
 */
#include "engine/paint/PaintSphere.h"

#include <cmath>

namespace wag {

float PaintBrush::Sample(glm::vec2 uv) const {
    if (width <= 0 || height <= 0 || values.size() < size_t(width) * size_t(height)) return 1.0f;
    // Texel centres sit at half-integers. With width 4, u = 0.125 lands exactly on column 0, while
    // u = 0 gives x = -0.5 and blends columns 3 and 0 equally.
    const float x = uv.x * float(width) - 0.5f, y = uv.y * float(height) - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    auto at = [&](int px, int py) {
        // The remainder of a negative number is negative in C++, hence the second step: -1 with
        // width 4 becomes 3.
        px = ((px % width) + width) % width;
        py = ((py % height) + height) % height;
        return float(values[size_t(py) * size_t(width) + size_t(px)]);
    };
    const int ix = int(fx), iy = int(fy);
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return (top + (bottom - top) * ty) / 255.0f;
}

} // namespace wag
