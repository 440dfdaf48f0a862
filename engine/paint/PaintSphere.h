#pragma once
// A round brush in world space, and the optional grayscale texture that shapes it.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace wag {

// Grayscale image, 0..255, row 0 at V = 0. Sampled bilinearly, repeating.
struct PaintBrush {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;

    // 0..1; a brush with no pixels reads 1 everywhere.
    float Sample(glm::vec2 uv) const;
};

enum class BrushMapping {
    Distance,  // radial profile: U = distance from the centre / radius, read along the middle row
    Projected, // the image laid flat across the sphere, on the plane of `right` and `up`
    SurfaceUv, // the image fixed on the surface by its own UVs: the stroke reveals a pattern
};

struct PaintSphere {
    glm::vec3 center{0};
    float radius = 0.1f;
    glm::vec4 color{1, 1, 1, 1}; // straight RGBA, 0..1; every channel is blended towards it
    float opacity = 1;           // strength at the centre
    float hardness = 1;          // share of the radius painted at full strength before fading out
    std::shared_ptr<const PaintBrush> brush;
    BrushMapping mapping = BrushMapping::Distance;
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}; // for BrushMapping::Projected
};

// The two ends of a painting line: a sphere is painted where the segment first meets a surface.
struct LineHitter {
    glm::vec3 pointA{0};
    glm::vec3 pointB{0};
};

} // namespace wag
