#pragma once
// A path through points, walked at constant speed: progress is the fraction of its arc length.
// The wrapper usually puts the tweened value's start as the first point when the tween starts.
#include <glm/glm.hpp>
#include <vector>

namespace wag {

enum class PathKind {
    Linear,     // straight segments, corners at the points
    CatmullRom, // a smooth curve through every point (ends use a mirrored neighbour)
};

class Path {
public:
    Path() = default;
    // `samples` per segment measure a curved path's length (a straight one is exact).
    Path(std::vector<glm::vec3> points, PathKind kind, int samples = 16);

    // Point at progress t in 0..1 (clamped) of the arc length.
    glm::vec3 Position(float t) const;
    // Progress at which the path passes its point i.
    float PointProgress(size_t i) const;
    float Length() const { return m_length; }
    const std::vector<glm::vec3>& Points() const { return m_points; }

private:
    // The curve at parameter u: integer part picks the segment, fraction runs along it.
    glm::vec3 At(float u) const;

    std::vector<glm::vec3> m_points;
    PathKind m_kind = PathKind::Linear;
    std::vector<float> m_params;  // curve parameter of each length sample
    std::vector<float> m_lengths; // arc length up to each sample
    float m_length = 0.0f;
    int m_samples = 1;
};

} // namespace wag
