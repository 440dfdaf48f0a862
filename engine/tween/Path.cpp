/*
 * Measures a path once, on construction, into two parallel tables: curve parameter and arc length
 * at each sample. Position searches the lengths for the wanted distance, converts it back to a
 * parameter and evaluates the curve there, which evens out the speed. PointProgress reads the same
 * table directly, so both rely on its fixed layout of m_samples entries per segment.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>

namespace wag {

Path::Path(std::vector<glm::vec3> points, PathKind kind, int samples)
    : m_points(std::move(points)), m_kind(kind),
      m_samples(kind == PathKind::Linear ? 1 : std::max(samples, 1)) {
    // With fewer than two points the tables stay empty and the length zero; Position and
    // PointProgress test for this before they index anything.
    if (m_points.size() < 2) return;
    const size_t segments = m_points.size() - 1;
    m_params.reserve(segments * size_t(m_samples) + 1);
    m_lengths.reserve(m_params.capacity());
    m_params.push_back(0.0f);
    m_lengths.push_back(0.0f);
    glm::vec3 last = m_points.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= m_samples; ++k) {
            // Land exactly on the integer at each point so PointProgress is exact.
            const float u = k == m_samples ? float(s + 1) : float(s) + float(k) / float(m_samples);
            const glm::vec3 p = At(u);
            m_length += glm::length(p - last);
            last = p;
            m_params.push_back(u);
            m_lengths.push_back(m_length);
        }
    }
}

glm::vec3 Path::At(float u) const {
    const size_t segments = m_points.size() - 1;
    // The last point belongs to the last segment: with three points, u = 2 gives s = 1 and f = 1,
    // which returns point 2 without reading past the end.
    const size_t s = std::min(size_t(std::max(u, 0.0f)), segments - 1);
    const float f = std::clamp(u - float(s), 0.0f, 1.0f);
    const glm::vec3& p1 = m_points[s];
    const glm::vec3& p2 = m_points[s + 1];
    if (f <= 0.0f) return p1;
    if (f >= 1.0f) return p2;
    if (m_kind == PathKind::Linear) return glm::mix(p1, p2, f);
    const glm::vec3 p0 = s > 0 ? m_points[s - 1] : p1 * 2.0f - p2;
    const glm::vec3 p3 = s + 2 < m_points.size() ? m_points[s + 2] : p2 * 2.0f - p1;
    const float f2 = f * f, f3 = f2 * f;
    return 0.5f * (2.0f * p1 + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * f3);
}

glm::vec3 Path::Position(float t) const {
    if (m_points.empty()) return glm::vec3(0.0f);
    if (m_points.size() == 1 || m_length <= 0.0f) return m_points.front();
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) return m_points.back();
    const float target = t * m_length;
    // First sample at or past the target length; interpolate the parameter inside its span.
    const auto it = std::lower_bound(m_lengths.begin(), m_lengths.end(), target);
    // A target of 0 finds entry 0, which has no predecessor, so the index is raised to 1.
    const size_t hi = std::clamp(size_t(it - m_lengths.begin()), size_t(1), m_lengths.size() - 1);
    const float span = m_lengths[hi] - m_lengths[hi - 1];
    // Repeated points can give a span of zero length; the test avoids dividing by it.
    const float w = span > 0.0f ? (target - m_lengths[hi - 1]) / span : 0.0f;
    return At(m_params[hi - 1] + (m_params[hi] - m_params[hi - 1]) * w);
}

float Path::PointProgress(size_t i) const {
    if (m_length <= 0.0f || m_points.size() < 2) return 0.0f;
    i = std::min(i, m_points.size() - 1);
    // Entry 0 is the start and each segment adds m_samples entries, so with 16 samples point 2
    // sits at entry 32.
    return m_lengths[i * size_t(m_samples)] / m_length;
}

} // namespace wag
