/*
 * Turns shape sizes into vertex and index lists by two routes. Round shapes describe their outline
 * as one or more Sections of ProfilePoints and hand them to Lathe, which sweeps them around Y. The
 * box, plane and quad write their corners directly. Lathe relies on its callers for two things:
 * the direction a profile runs in, which sets the triangle winding, and a radius of exactly zero
 * for points on the axis. No state is kept between calls.
 */
#include "engine/geom/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace wag {
namespace {

// A point of a lathe profile in (distance from the Y axis, height), with its 2D normal.
struct ProfilePoint {
    float r, y;
    glm::vec2 n; // (radial, vertical)
    // Texture V for the whole ring; ignored when the section uses planar UVs, which is why FlatCap
    // passes 0.
    float v;
};

// One smooth run of a profile; runs meet at hard edges (a cylinder's rim) by sharing positions.
struct Section {
    std::vector<ProfilePoint> points;
    bool planarUv = false; // flat caps: UVs from X/Z instead of angle/profile
    float planarRadius = 1;
};

// The cos/sin of column j, with the last column landing exactly on the first so seams weld.
glm::vec2 Column(int j, int segments) {
    if (j == segments) j = 0;
    const float a = glm::two_pi<float>() * float(j) / float(segments);
    // The minus sign turns the sweep from +X towards -Z. Lathe's index order depends on that
    // direction, so flipping it would turn the triangles inside out.
    return {std::cos(a), -std::sin(a)};
}

// Sweeps profile sections around Y. Profiles run top to bottom with the solid's outside on the
// +r side, which makes every triangle counter-clockwise from outside. Points on the axis become
// one fan instead of a ring of degenerate triangles.
MeshData Lathe(const std::vector<Section>& sections, int segments) {
    MeshData m;
    segments = std::max(segments, 3);
    // One column more than there are segments: the seam needs two vertices at the same position,
    // one with U = 0 and one with U = 1.
    const uint32_t cols = uint32_t(segments) + 1;
    for (const Section& s : sections) {
        const uint32_t base = uint32_t(m.positions.size());
        for (const ProfilePoint& p : s.points) {
            // An exact comparison, so callers must write a literal 0 at the axis. sin(pi) in
            // floats is slightly off zero and would give a ring of slivers instead of a fan.
            const bool pole = p.r == 0.0f;
            for (int j = 0; j <= segments; ++j) {
                const glm::vec2 cs = Column(j, segments);
                const glm::vec3 pos{p.r * cs.x, p.y, p.r * cs.y};
                m.positions.push_back(pos);
                // A pole's normal uses the middle of its fan's column so shading stays even.
                const glm::vec2 nc =
                    pole ? Column(j, segments) * 0.5f + Column(j + 1 > segments ? 1 : j + 1, segments) * 0.5f
                         : cs;
                glm::vec3 n{p.n.x * nc.x, p.n.y, p.n.x * nc.y};
                // The midpoint of two unit columns is shorter than 1, so the normal is scaled back
                // here. A zero normal falls back to straight up or down rather than dividing by
                // zero.
                const float len = glm::length(n);
                m.normals.push_back(len > 0 ? n / len : glm::vec3(0, p.n.y >= 0 ? 1 : -1, 0));
                // Maps -planarRadius..+planarRadius to 0..1, so the rim at x = radius gets U = 1
                // and the centre gets 0.5.
                if (s.planarUv) {
                    m.uvs.push_back(
                        {0.5f + pos.x / (2 * s.planarRadius), 0.5f + pos.z / (2 * s.planarRadius)});
                } else {
                    // A pole vertex serves a single triangle, so its U sits halfway between that
                    // triangle's two rim columns.
                    const float u = (float(j) + (pole ? 0.5f : 0.0f)) / float(segments);
                    m.uvs.push_back({u, p.v});
                }
            }
        }
        // Joins ring k to ring k + 1 within one section; sections are never stitched by index,
        // which keeps their normals apart. With 3 segments (cols = 4), k = 1 and j = 2 give ul =
        // base + 6, ur = base + 7, ll = base + 10 and lr = base + 11.
        for (uint32_t k = 0; k + 1 < s.points.size(); ++k) {
            const bool topPole = s.points[k].r == 0.0f;
            const bool bottomPole = s.points[k + 1].r == 0.0f;
            if (topPole && bottomPole) continue;
            for (uint32_t j = 0; j < uint32_t(segments); ++j) {
                const uint32_t ul = base + k * cols + j, ur = ul + 1;
                const uint32_t ll = ul + cols, lr = ll + 1;
                if (topPole) {
                    m.indices.insert(m.indices.end(), {ul, ll, lr});
                } else if (bottomPole) {
                    m.indices.insert(m.indices.end(), {ul, ll, ur});
                } else {
                    m.indices.insert(m.indices.end(), {ul, ll, lr, ul, lr, ur});
                }
            }
        }
    }
    return m;
}

// The point order differs by side: centre to rim for the top, rim to centre for the bottom. This
// makes Lathe wind the top fan to face up and the bottom one to face down.
Section FlatCap(float radius, float y, bool top) {
    Section s;
    s.planarUv = true;
    s.planarRadius = radius;
    const glm::vec2 n{0, top ? 1.0f : -1.0f};
    const ProfilePoint centre{0, y, n, 0}, rim{radius, y, n, 0};
    s.points = top ? std::vector<ProfilePoint>{centre, rim} : std::vector<ProfilePoint>{rim, centre};
    return s;
}

} // namespace

MeshData MakeBox(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 n, u, v;
    };
    // In each row u x v equals n, which makes the corner order below counter-clockwise from
    // outside. Keep that when editing a row.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    MeshData m;
    for (const Face& f : faces) {
        const uint32_t base = uint32_t(m.positions.size());
        const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // With n, u and v on the axes, the sum has components of -1 or 1, and h scales it to
            // the box. For size (2, 4, 6), the first +X corner is (1, -1, 1) * (1, 2, 3) = (1, -2,
            // 3).
            m.positions.push_back((f.n + f.u * c.x + f.v * c.y) * h);
            m.normals.push_back(f.n);
            m.uvs.push_back(c * 0.5f + 0.5f);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

MeshData MakeSphere(float radius, int segments, int rings) {
    // Two rings are the least that leave a point between the poles; with one, Lathe would skip the
    // single strip and return no triangles.
    rings = std::max(rings, 2);
    Section s;
    for (int i = 0; i <= rings; ++i) {
        const float phi = glm::pi<float>() * float(i) / float(rings);
        // The poles get exact values instead of sin and cos results, so Lathe recognises them and
        // the tips lie exactly at +radius and -radius.
        const bool pole = i == 0 || i == rings;
        const float sr = pole ? 0.0f : std::sin(phi);
        const float cy = i == 0 ? 1.0f : (i == rings ? -1.0f : std::cos(phi));
        s.points.push_back({radius * sr, radius * cy, {sr, cy}, float(i) / float(rings)});
    }
    return Lathe({s}, segments);
}

MeshData MakeCapsule(float radius, float height, int segments) {
    // Half the length of the straight part. A height below 2 * radius gives 0, so the result is a
    // sphere rather than overlapping caps.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int capRings = std::max(2, segments / 4);
    // Profile length: two quarter circles plus the straight part. Dividing by it spreads V by
    // distance, so the texture is not squeezed on the caps.
    const float total = glm::pi<float>() * radius + 2 * half;
    Section s;
    auto add = [&](float phi, float yOffset, float along) {
        const bool top = phi == 0.0f, bottom = phi == glm::pi<float>();
        const float sr = top || bottom ? 0.0f : std::sin(phi);
        const float cy = top ? 1.0f : (bottom ? -1.0f : std::cos(phi));
        s.points.push_back({radius * sr, yOffset + radius * cy, {sr, cy}, along / total});
    };
    for (int i = 0; i <= capRings; ++i) {
        const float phi = glm::half_pi<float>() * float(i) / float(capRings);
        add(phi, half, phi * radius);
    }
    // With a straight part, the equator ring is added again at -half, and the strip between the
    // two copies forms the wall. Without one, that ring would repeat the previous one, so the loop
    // starts at 1.
    for (int i = half > 0 ? 0 : 1; i <= capRings; ++i) {
        const float phi = glm::half_pi<float>() * (1.0f + float(i) / float(capRings));
        add(i == capRings ? glm::pi<float>() : phi, -half, phi * radius + 2 * half);
    }
    return Lathe({s}, segments);
}

MeshData MakeCylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    Section side;
    side.points = {{radius, h, {1, 0}, 0}, {radius, -h, {1, 0}, 1}};
    return Lathe({FlatCap(radius, h, true), side, FlatCap(radius, -h, false)}, segments);
}

MeshData MakeCone(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Perpendicular to the slope from (0, h) to (radius, -h). For radius 3 and height 4 the slope
    // is (3, -4) and the normal (0.8, 0.6).
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    Section side;
    side.points = {{0, h, n, 0}, {radius, -h, n, 1}};
    return Lathe({side, FlatCap(radius, -h, false)}, segments);
}

MeshData MakeTorus(float R, float r, int seg, int sides) {
    sides = std::max(sides, 3);
    Section s;
    // Walk the tube's circle downwards on its outer side, so the outside is on the +r side.
    for (int i = 0; i <= sides; ++i) {
        const glm::vec2 cs = Column(i, sides); // (cos, -sin) of 2*pi*i/sides
        // The tube's unit circle direction doubles as its normal. With 4 sides the profile visits
        // (R + r, 0), (R, -r), (R - r, 0), (R, r) and the start again.
        s.points.push_back({R + r * cs.x, r * cs.y, cs, float(i) / float(sides)});
    }
    return Lathe({s}, seg);
}

MeshData MakePlane(glm::vec2 size, int subdivisions) {
    const int n = std::max(subdivisions, 1);
    MeshData m;
    for (int k = 0; k <= n; ++k) {
        for (int i = 0; i <= n; ++i) {
            const glm::vec2 t{float(i) / float(n), float(k) / float(n)};
            m.positions.push_back({(t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y});
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back(t);
        }
    }
    const uint32_t row = uint32_t(n) + 1;
    for (uint32_t k = 0; k < uint32_t(n); ++k) {
        for (uint32_t i = 0; i < uint32_t(n); ++i) {
            const uint32_t a = k * row + i, b = a + row;
            // Going to +Z first and then +X makes both triangles face +Y. With 2 subdivisions (row
            // = 3), the cell k = 1, i = 0 gives 3, 6, 7 and 3, 7, 4.
            m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return m;
}

MeshData MakeQuad(glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    MeshData m;
    m.positions = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    m.normals.assign(4, {0, 0, 1});
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

} // namespace wag
