/*
 * Turns closed 2D loops into triangles by ear clipping. TriangulateLoops puts all points in one
 * list, sorts loops into outlines and holes by the sign of their area, and gives each hole to the
 * smallest outline around it. Bridge then splices the holes into their outline one at a time, and
 * ClipEars cuts the resulting single loop into triangles. Everything after the first step works on
 * indices into the shared point list, so the output refers to the input order.
 */
#include "engine/geom/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wag {
namespace {

// Twice the signed area of a, b, c: positive when c lies left of the line from a to b. For (0, 0),
// (1, 0), (0, 1) it is 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    // Proper crossings only: touching at an end point is allowed (bridges start on vertices).
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Counts how often a ray from p towards +X crosses the loop; an odd count means inside. Comparing
// with > on both ends counts a vertex at the ray's height once, and skips horizontal edges, which
// would divide by zero.
bool InsideLoop(const std::vector<glm::vec2>& loop, glm::vec2 p) {
    bool in = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const glm::vec2 a = loop[i], b = loop[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

struct Poly {
    std::vector<uint32_t> ids; // global indices
};

// Joins a hole to the polygon around it with a two-way bridge, so one outline remains.
void Bridge(Poly& poly, const std::vector<uint32_t>& hole, const std::vector<glm::vec2>& pts,
            const std::vector<std::vector<uint32_t>>& otherHoles) {
    // Starts the bridge at the hole's rightmost vertex, matching the right-to-left order in which
    // TriangulateLoops joins holes.
    size_t h = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (pts[hole[i]].x > pts[hole[h]].x) h = i;
    const glm::vec2 hp = pts[hole[h]];
    std::vector<size_t> order(poly.ids.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const glm::vec2 da = pts[poly.ids[a]] - hp, db = pts[poly.ids[b]] - hp;
        return glm::dot(da, da) < glm::dot(db, db);
    });
    auto blocked = [&](glm::vec2 c, const std::vector<uint32_t>& loop) {
        for (size_t i = 0; i < loop.size(); ++i)
            if (SegmentsCross(hp, c, pts[loop[i]], pts[loop[(i + 1) % loop.size()]])) return true;
        return false;
    };
    // Candidates are tried nearest first. If all are blocked, the nearest is used anyway, so the
    // hole is still joined.
    size_t pick = order.front();
    for (size_t cand : order) {
        const glm::vec2 c = pts[poly.ids[cand]];
        if (blocked(c, poly.ids) || blocked(c, hole)) continue;
        bool free = true;
        for (const auto& other : otherHoles)
            if (blocked(c, other)) free = false;
        if (free) {
            pick = cand;
            break;
        }
    }
    // Both bridge ends appear twice, as the path goes in and comes back. Outline 0, 1, 2, 3 with
    // pick = 1 and hole 4, 5, 6 with h = 0 becomes 0, 1, 4, 5, 6, 4, 1, 2, 3. The hole's clockwise
    // order keeps the filled area on the left throughout.
    std::vector<uint32_t> merged(poly.ids.begin(), poly.ids.begin() + long(pick) + 1);
    for (size_t i = 0; i <= hole.size(); ++i)
        merged.push_back(hole[(h + i) % hole.size()]);
    merged.insert(merged.end(), poly.ids.begin() + long(pick), poly.ids.end());
    poly.ids = std::move(merged);
}

// Takes ids by value because it erases from them until a triangle is left. A square 0, 1, 2, 3
// yields 3, 0, 1 first and then 1, 2, 3.
void ClipEars(std::vector<uint32_t> ids, const std::vector<glm::vec2>& pts, std::vector<uint32_t>& out) {
    auto at = [&](size_t i) { return pts[ids[i % ids.size()]]; };
    size_t i = 0, sinceEar = 0;
    while (ids.size() > 3) {
        const size_t n = ids.size();
        const size_t ia = (i + n - 1) % n, ib = i % n, ic = (i + 1) % n;
        const glm::vec2 a = at(ia), b = at(ib), c = at(ic);
        const float turn = Cross(a, b, c);
        bool ear = turn > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            if (k == ia || k == ib || k == ic) continue;
            const glm::vec2 p = at(k);
            // Compares positions, not indices: bridge vertices occur twice, and the second copy
            // would otherwise block an ear at its own corner.
            if (p == a || p == b || p == c) continue;
            // Points on the edge count as inside too, so no ear is cut through a vertex touching
            // it.
            if (Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0) ear = false;
        }
        if (!ear && sinceEar > n) {
            // A full pass without an ear: rounding left the outline slightly self-touching. Clip
            // the sharpest corner anyway so we always finish (flat corners go without a triangle).
            size_t best = 0;
            float bestTurn = -INFINITY;
            for (size_t k = 0; k < n; ++k) {
                const float t = Cross(at(k + n - 1), at(k), at(k + 1));
                if (t > bestTurn) bestTurn = t, best = k;
            }
            if (bestTurn > 0)
                out.insert(out.end(), {ids[(best + n - 1) % n], ids[best], ids[(best + 1) % n]});
            ids.erase(ids.begin() + long(best));
            sinceEar = 0;
            continue;
        }
        if (ear) {
            out.insert(out.end(), {ids[ia], ids[ib], ids[ic]});
            ids.erase(ids.begin() + long(ib));
            sinceEar = 0;
            // Steps back to the corner before the ear, whose shape has just changed.
            i = ib == 0 ? 0 : ib - 1;
            continue;
        }
        ++sinceEar;
        i = (i + 1) % n;
    }
    if (ids.size() == 3 && Cross(pts[ids[0]], pts[ids[1]], pts[ids[2]]) > 0)
        out.insert(out.end(), {ids[0], ids[1], ids[2]});
}

} // namespace

// Shoelace sum over the edges j to i. A counter-clockwise unit square gives 2, and an empty loop
// gives 0.
float LoopArea2(const std::vector<glm::vec2>& loop) {
    float a = 0;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        a += loop[j].x * loop[i].y - loop[i].x * loop[j].y;
    return a;
}

std::vector<uint32_t> TriangulateLoops(const std::vector<std::vector<glm::vec2>>& loops) {
    std::vector<glm::vec2> pts;
    std::vector<std::vector<uint32_t>> ids(loops.size());
    std::vector<float> areas(loops.size());
    for (size_t l = 0; l < loops.size(); ++l) {
        for (const glm::vec2& p : loops[l]) {
            ids[l].push_back(uint32_t(pts.size()));
            pts.push_back(p);
        }
        // Loops with fewer than three points get area 0 and so are neither outline nor hole. Their
        // points still take up indices, which keeps the output in step with the caller's
        // numbering.
        areas[l] = loops[l].size() >= 3 ? LoopArea2(loops[l]) : 0.0f;
    }
    std::vector<size_t> outlines;
    for (size_t l = 0; l < loops.size(); ++l)
        if (areas[l] > 0) outlines.push_back(l);

    std::vector<std::vector<size_t>> holesOf(loops.size());
    for (size_t l = 0; l < loops.size(); ++l) {
        if (!(areas[l] < 0)) continue;
        size_t best = loops.size();
        // The smallest enclosing outline wins, which handles islands inside holes: a hole inside a
        // 2 x 2 island (area value 8) within a 10 x 10 outline (200) goes to the island. The
        // hole's first point stands for all of it.
        for (size_t o : outlines)
            if (InsideLoop(loops[o], loops[l][0]) && (best == loops.size() || areas[o] < areas[best]))
                best = o;
        if (best != loops.size()) holesOf[best].push_back(l); // a stray hole with no outline is dropped
    }

    std::vector<uint32_t> out;
    for (size_t o : outlines) {
        Poly poly{ids[o]};
        auto& holes = holesOf[o];
        auto maxX = [&](size_t l) {
            float m = -INFINITY;
            for (const glm::vec2& p : loops[l])
                m = std::max(m, p.x);
            return m;
        };
        // Joins the rightmost hole first. Holes already joined are part of poly, and those still
        // waiting are passed as rest, so a bridge is checked against both.
        std::sort(holes.begin(), holes.end(), [&](size_t a, size_t b) { return maxX(a) > maxX(b); });
        for (size_t k = 0; k < holes.size(); ++k) {
            std::vector<std::vector<uint32_t>> rest;
            for (size_t r = k + 1; r < holes.size(); ++r)
                rest.push_back(ids[holes[r]]);
            Bridge(poly, ids[holes[k]], pts, rest);
        }
        ClipEars(poly.ids, pts, out);
    }
    return out;
}

} // namespace wag
