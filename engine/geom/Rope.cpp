/*
 * Simulates a rope as a chain of points whose velocity is the difference between m_points and
 * m_previous. Step moves the points and then restores segment lengths, SetLengthCursor changes the
 * rest length and calls Resegment to fit the point count, and BuildTube reads the points to make a
 * mesh. The two arrays must stay the same size and be changed together, since a change to just one
 * of them adds velocity. There are at least two points at all times, which the front, back and
 * neighbour accesses rely on.
 */
#include "engine/geom/Rope.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace wag {

// Places the points evenly on a straight line, at rest because both arrays start equal. The rest
// length may differ from the span: with a span of 4, a rest length of 8 and 16 segments, points
// start 0.25 apart and Step pushes them towards 0.5.
Rope::Rope(glm::vec3 anchor, glm::vec3 end, int segments, float restLength) {
    segments = std::clamp(segments, 1, MAX_SEGMENTS);
    const float span = glm::length(end - anchor);
    m_restLength = restLength > 0 ? restLength : std::max(span, 1e-3f);
    // Set once and then kept as the target segment length that Resegment works towards.
    m_nominalSegment = m_restLength / float(segments);
    for (int i = 0; i <= segments; ++i)
        m_points.push_back(glm::mix(anchor, end, float(i) / float(segments)));
    m_previous = m_points;
}

void Rope::SetLengthCursor(float length) {
    // The floor keeps the rest length above zero, so the scale below stays finite on the next
    // call.
    const float next = std::max(length, m_nominalSegment * 0.01f);
    // The rope grows out of (or back into) its pinned end, keeping its shape, so a big change
    // neither yanks it nor squashes points together. With both ends pinned the slack just sags.
    if (m_pinAnchor != m_pinEnd) {
        const glm::vec3 fixed = m_pinAnchor ? m_points.front() : m_points.back();
        // Uses the old rest length, so it must come before the assignment below. Going from 8 to
        // 12 scales by 1.5, and with a nominal segment of 0.5 the count goes from 16 to 24.
        const float scale = next / m_restLength;
        for (size_t i = 0; i < m_points.size(); ++i) {
            m_points[i] = fixed + (m_points[i] - fixed) * scale;
            m_previous[i] = fixed + (m_previous[i] - fixed) * scale;
        }
    }
    m_restLength = next;
    Resegment();
}

void Rope::Resegment() {
    // At the upper limit the count stops growing and the segments get longer instead.
    const int want = std::clamp(int(std::lround(m_restLength / m_nominalSegment)), 1, MAX_SEGMENTS);
    if (want == SegmentCount()) return;
    // Re-spread the points evenly along the rope's current shape (their previous positions alike,
    // so the motion carries over). Inserting points in place would stack them and fold the rope.
    const size_t n = m_points.size();
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::length(m_points[i] - m_points[i - 1]);
    const float total = along.back();
    std::vector<glm::vec3> points, previous;
    size_t seg = 0;
    for (int k = 0; k <= want; ++k) {
        const float f = float(k) / float(want);
        const float s = total * f;
        // s grows with k, so seg never has to go back. The seg + 2 < n test keeps seg + 1 a valid
        // index even if rounding puts s past the end.
        while (seg + 2 < n && along[seg + 1] < s)
            ++seg;
        const float len = along[seg + 1] - along[seg];
        // For points at distances 0, 1 and 3 re-spread to 4 segments, k = 2 gives s = 1.5, which
        // lies in segment 1 at t = 0.25. A zero-length segment uses its first point.
        const float t = len > 1e-9f ? std::clamp((s - along[seg]) / len, 0.0f, 1.0f) : 0.0f;
        points.push_back(glm::mix(m_points[seg], m_points[seg + 1], t));
        previous.push_back(glm::mix(m_previous[seg], m_previous[seg + 1], t));
    }
    // Copies the end exactly, so interpolation rounding cannot shift a pinned end.
    points.back() = m_points.back();
    previous.back() = m_previous.back();
    m_points = std::move(points);
    m_previous = std::move(previous);
}

// Writes both arrays, so the move itself gives the point no velocity; its neighbours follow
// through the constraints in the next Step.
void Rope::SetAnchor(glm::vec3 p) {
    m_points.front() = p;
    m_previous.front() = p;
}

void Rope::SetEnd(glm::vec3 p) {
    m_points.back() = p;
    m_previous.back() = p;
}

void Rope::Step(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    const size_t n = m_points.size();
    auto pinned = [&](size_t i) { return (i == 0 && m_pinAnchor) || (i == n - 1 && m_pinEnd); };
    const glm::vec3 pull = m_gravity * dt * dt;
    for (size_t i = 0; i < n; ++i) {
        if (pinned(i)) {
            m_previous[i] = m_points[i];
            continue;
        }
        // Velocity is held as distance per step, not per second; dt enters through gravity alone.
        const glm::vec3 v = (m_points[i] - m_previous[i]) * m_damping;
        m_previous[i] = m_points[i];
        m_points[i] += v + pull;
    }
    const float rest = SegmentRestLength();
    for (int it = 0; it < m_iterations; ++it) {
        for (size_t i = 0; i + 1 < n; ++i) {
            // Weights share the correction: a pinned point takes none and its partner takes it
            // all. Two pinned points cannot be corrected, and the skip avoids dividing by zero.
            const float wa = pinned(i) ? 0.0f : 1.0f, wb = pinned(i + 1) ? 0.0f : 1.0f;
            if (wa + wb == 0) continue;
            const glm::vec3 d = m_points[i + 1] - m_points[i];
            const float len = glm::length(d);
            if (len < 1e-9f) continue;
            // Works both ways, pulling long segments in and pushing short ones out. With len 1.5,
            // rest 1 and both points free, each moves 0.25; with one pinned, the other moves 0.5.
            const glm::vec3 fix = d * ((len - rest) / (len * (wa + wb)));
            m_points[i] += fix * wa;
            m_points[i + 1] -= fix * wb;
        }
    }
    // A long hanging rope stretches under relaxation alone; walking out from the single pinned end
    // takes the stretch out. The previous positions move along so no velocity is added.
    if (m_pinAnchor != m_pinEnd) {
        const bool forward = m_pinAnchor;
        // Each segment starts from a point the previous pass of the loop has already settled, so
        // one walk is enough to bring all of them down to the rest length. Short segments are left
        // alone, which lets slack remain.
        for (size_t k = 0; k + 1 < n; ++k) {
            const size_t from = forward ? k : n - 1 - k, to = forward ? k + 1 : n - 2 - k;
            const glm::vec3 d = m_points[to] - m_points[from];
            const float len = glm::length(d);
            if (len <= rest) continue;
            const glm::vec3 fix = d * (rest / len) - d;
            m_points[to] += fix;
            m_previous[to] += fix;
        }
    }
}

MeshData Rope::BuildTube(float radius, int sides) const {
    sides = std::max(sides, 3);
    MeshData m;
    const size_t n = m_points.size();
    std::vector<glm::vec3> tangents(n), normals(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner points use the direction between both neighbours, so rings tilt halfway at a bend;
        // the two ends use their single segment.
        const glm::vec3 d = m_points[std::min(i + 1, n - 1)] - m_points[i == 0 ? 0 : i - 1];
        const float len = glm::length(d);
        tangents[i] = len > 1e-9f ? d / len : (i > 0 ? tangents[i - 1] : glm::vec3(0, 1, 0));
    }
    // Parallel transport keeps the rings from twisting along the rope.
    auto perpendicular = [](glm::vec3 t, glm::vec3 guess) {
        glm::vec3 p = guess - t * glm::dot(guess, t);
        // The guess was nearly parallel to the tangent and left nothing to normalise. The
        // replacement axis is chosen so that it cannot be parallel too.
        if (glm::length(p) < 1e-4f) {
            const glm::vec3 alt = std::abs(t.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
            p = alt - t * glm::dot(alt, t);
        }
        return glm::normalize(p);
    };
    normals[0] = perpendicular(tangents[0], glm::vec3(0, 0, 1));
    for (size_t i = 1; i < n; ++i)
        normals[i] = perpendicular(tangents[i], normals[i - 1]);

    float total = 0;
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i)
        along[i] = total += glm::length(m_points[i] - m_points[i - 1]);
    total = std::max(total, 1e-9f);

    auto dir = [&](size_t i, int j) {
        // The last column reuses angle 0, so the seam's two vertices have exactly the same
        // position while their U differs.
        const float a = glm::two_pi<float>() * float(j == sides ? 0 : j) / float(sides);
        const glm::vec3 b = glm::cross(tangents[i], normals[i]);
        return normals[i] * std::cos(a) + b * std::sin(a);
    };
    const uint32_t cols = uint32_t(sides) + 1;
    for (size_t i = 0; i < n; ++i) {
        for (int j = 0; j <= sides; ++j) {
            const glm::vec3 d = dir(i, j);
            m.positions.push_back(m_points[i] + d * radius);
            m.normals.push_back(d);
            m.uvs.push_back({float(j) / float(sides), along[i] / total});
        }
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        for (uint32_t j = 0; j < uint32_t(sides); ++j) {
            const uint32_t a = i * cols + j, b = a + 1, c = a + cols, d = c + 1;
            // Around the ring, then along the rope: this order makes the triangles face outwards.
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    }
    // Flat caps close both ends.
    for (int end = 0; end < 2; ++end) {
        const size_t i = end == 0 ? 0 : n - 1;
        const glm::vec3 out = end == 0 ? -tangents[i] : tangents[i];
        const uint32_t centre = uint32_t(m.positions.size());
        // Caps get their own vertices because their normals point along the rope. Their rims come
        // from the same dir calls as the tube's end rings, so the positions match exactly.
        m.positions.push_back(m_points[i]);
        m.normals.push_back(out);
        m.uvs.push_back({0.5f, 0.5f});
        for (int j = 0; j <= sides; ++j) {
            const glm::vec3 d = dir(i, j);
            m.positions.push_back(m_points[i] + d * radius);
            m.normals.push_back(out);
            const float a = glm::two_pi<float>() * float(j) / float(sides);
            m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (uint32_t j = 0; j < uint32_t(sides); ++j) {
            const uint32_t p = centre + 1 + j, q = p + 1;
            // Seen along the tangent both rims run the same way, so the start cap swaps two
            // indices to face backwards.
            if (end == 0) {
                m.indices.insert(m.indices.end(), {centre, q, p});
            } else {
                m.indices.insert(m.indices.end(), {centre, p, q});
            }
        }
    }
    return m;
}

} // namespace wag
