/*
 * Splits an indexed triangle mesh along a plane into two pieces and fills the opening in both with
 * a flat cap. CutMesh first gives each vertex a signed distance to the plane, which must be
 * complete before the triangles are sorted, since the distances decide sides and crossing points.
 * Triangles on one side are copied to that side's piece; a straddling one is divided between both
 * and leaves a directed edge behind. Once the triangles are done, those edges are chained into
 * loops, triangulated and added to both pieces with opposite facing. MeshVolume stands apart and
 * measures a mesh by its indices.
 */
#include "engine/geom/MeshCut.h"

#include "engine/core/Log.h"
#include "engine/geom/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>

namespace wag {
namespace {

// Holds the raw bits of a position, so points match by exact value with no tolerance. That is
// enough for chaining because neighbouring triangles compute a shared crossing point from the same
// inputs in the same order.
struct PosKey {
    uint32_t x, y, z;
    bool operator==(const PosKey&) const = default;
};
struct PosKeyHash {
    size_t operator()(const PosKey& k) const {
        return (size_t(k.x) * 73856093u) ^ (size_t(k.y) * 19349663u) ^ (size_t(k.z) * 83492791u);
    }
};
PosKey KeyOf(glm::vec3 p) {
    PosKey k;
    std::memcpy(&k.x, &p.x, 4);
    std::memcpy(&k.y, &p.y, 4);
    std::memcpy(&k.z, &p.z, 4);
    return k;
}

// One output piece; source vertices are copied on first use.
struct Piece {
    const MeshData& src;
    MeshData out;
    // Source vertex index to index in `out`, -1 while not copied. The 64-bit type leaves room for
    // -1 beside the whole uint32_t range.
    std::vector<int64_t> remap;
    // Crossing vertices already made for this piece, by edge, so triangles that share an edge by
    // index also share its new vertex.
    std::unordered_map<uint64_t, uint32_t> edgeVerts;

    explicit Piece(const MeshData& s) : src(s), remap(s.positions.size(), -1) {}

    uint32_t Vertex(uint32_t i) {
        if (remap[i] < 0) {
            remap[i] = int64_t(out.positions.size());
            out.positions.push_back(src.positions[i]);
            out.normals.push_back(i < src.normals.size() ? src.normals[i] : glm::vec3(0, 1, 0));
            // UVs are added only when the source has them, here and in Add, so the output keeps
            // either none or one per position.
            if (!src.uvs.empty()) out.uvs.push_back(src.uvs[i]);
        }
        return uint32_t(remap[i]);
    }
    uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        out.positions.push_back(p);
        out.normals.push_back(n);
        if (!src.uvs.empty()) out.uvs.push_back(uv);
        return uint32_t(out.positions.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { out.indices.insert(out.indices.end(), {a, b, c}); }
};

struct Cutter {
    const MeshData& mesh;
    glm::vec3 point, normal;
    std::vector<float> dist;
    Piece pos, neg;
    // Directed cut edges as the positive piece's cap sees them (cap faces -normal).
    std::vector<std::pair<glm::vec3, glm::vec3>> capEdges;

    Cutter(const MeshData& m, glm::vec3 p, glm::vec3 n) : mesh(m), point(p), normal(n), pos(m), neg(m) {}

    // The crossing point of edge (a positive, b negative). Always computed from the positive end so
    // both triangles sharing the edge, even through split seam vertices, get the very same point.
    glm::vec3 Cross(uint32_t a, uint32_t b) const {
        // The ends have opposite signs, so the divisor is above zero and t lies between the two
        // ends. With distances 3 and -1, t is 3 / 4 = 0.75, three quarters of the way from a to b.
        const float t = dist[a] / (dist[a] - dist[b]);
        return mesh.positions[a] + (mesh.positions[b] - mesh.positions[a]) * t;
    }
    uint32_t CrossVertex(Piece& piece, uint32_t a, uint32_t b) {
        // The positive end always comes first in the key, so both triangles on an edge look up the
        // same entry whichever way they run along it.
        const uint64_t key = (uint64_t(a) << 32) | b;
        auto it = piece.edgeVerts.find(key);
        if (it != piece.edgeVerts.end()) return it->second;
        const float t = dist[a] / (dist[a] - dist[b]);
        glm::vec3 n{0, 1, 0};
        if (a < mesh.normals.size() && b < mesh.normals.size()) {
            n = mesh.normals[a] + (mesh.normals[b] - mesh.normals[a]) * t;
            const float len = glm::length(n);
            // Opposite normals can cancel out halfway along the edge; the positive end's normal
            // then stands in, as dividing by a zero length would give NaN.
            n = len > 0 ? n / len : mesh.normals[a];
        }
        const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0) : mesh.uvs[a] + (mesh.uvs[b] - mesh.uvs[a]) * t;
        const uint32_t v = piece.Add(Cross(a, b), n, uv);
        piece.edgeVerts.emplace(key, v);
        return v;
    }

    // Needs `dist` filled for all three corners. A straddling triangle has one vertex alone on its
    // side: that side gets one triangle, the other gets the remaining quad as two.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const bool sa = dist[a] > 0, sb = dist[b] > 0, sc = dist[c] > 0;
        if (sa == sb && sb == sc) {
            Piece& p = sa ? pos : neg;
            p.Tri(p.Vertex(a), p.Vertex(b), p.Vertex(c));
            return;
        }
        // Rotate (keeping the winding) so `a` is the vertex alone on its side.
        if (sb != sa && sb != sc) {
            std::tie(a, b, c) = std::make_tuple(b, c, a);
        } else if (sc != sa && sc != sb) {
            std::tie(a, b, c) = std::make_tuple(c, a, b);
        }
        const bool lonePositive = dist[a] > 0;
        Piece& lone = lonePositive ? pos : neg;
        Piece& pair = lonePositive ? neg : pos;
        // Callers pass the lone vertex first; this swaps the ends when it is negative, because
        // CrossVertex expects the positive end first.
        auto cross = [&](Piece& p, uint32_t x, uint32_t y) {
            return lonePositive ? CrossVertex(p, x, y) : CrossVertex(p, y, x);
        };
        const uint32_t la = lone.Vertex(a), lab = cross(lone, a, b), lac = cross(lone, a, c);
        lone.Tri(la, lab, lac);
        const uint32_t pab = cross(pair, a, b), pac = cross(pair, a, c);
        const uint32_t pb = pair.Vertex(b), pc = pair.Vertex(c);
        pair.Tri(pab, pb, pc);
        pair.Tri(pab, pc, pac);
        const glm::vec3 ab = lonePositive ? Cross(a, b) : Cross(b, a);
        const glm::vec3 ac = lonePositive ? Cross(a, c) : Cross(c, a);
        // Rounding can make both crossings the same point. Such an edge has no length, and Loops
        // would close it at once as a one-point loop and count it as dropped.
        if (ab == ac) return;
        if (lonePositive) {
            // The cap must run along the cut against the positive piece's own triangle. The lone
            // triangle a, ab, ac runs ab to ac, so the cap edge is ac to ab; when the lone vertex
            // is negative the quad runs the other way and so does the edge.
            capEdges.emplace_back(ac, ab);
        } else {
            capEdges.emplace_back(ab, ac);
        }
    }

    // Chains the cut edges into closed loops; open chains (from open meshes) are dropped.
    std::vector<std::vector<glm::vec3>> Loops() const {
        std::unordered_map<PosKey, std::vector<size_t>, PosKeyHash> from;
        for (size_t i = 0; i < capEdges.size(); ++i)
            from[KeyOf(capEdges[i].first)].push_back(i);
        std::vector<bool> used(capEdges.size(), false);
        std::vector<std::vector<glm::vec3>> loops;
        size_t dropped = 0;
        for (size_t start = 0; start < capEdges.size(); ++start) {
            if (used[start]) continue;
            std::vector<glm::vec3> loop;
            size_t e = start;
            bool closed = false;
            // Edges A-B, B-C, C-A yield the points A, B, C. Each step takes an unused edge
            // starting where the last one ended, so the walk ends after at most capEdges.size()
            // steps. Several edges may start at one point; the first unused one wins.
            while (true) {
                used[e] = true;
                loop.push_back(capEdges[e].first);
                const glm::vec3 end = capEdges[e].second;
                if (end == capEdges[start].first) {
                    closed = true;
                    break;
                }
                auto it = from.find(KeyOf(end));
                size_t next = capEdges.size();
                if (it != from.end())
                    for (size_t cand : it->second)
                        if (!used[cand]) {
                            next = cand;
                            break;
                        }
                if (next == capEdges.size()) break;
                e = next;
            }
            if (closed && loop.size() >= 3) {
                loops.push_back(std::move(loop));
            } else {
                dropped += loop.size();
            }
        }
        if (dropped > 0)
            Log::Message("mesh cut: the mesh is not closed along the cut, part of the cap is left open");
        return loops;
    }

    void Cap() {
        const std::vector<std::vector<glm::vec3>> loops = Loops();
        if (loops.empty()) return;
        // 2D frame in which the positive cap (facing -normal) is counter-clockwise.
        const glm::vec3 m = -normal;
        // Picks an axis well away from m, since the cross product of near-parallel vectors is
        // close to zero and could not be normalized reliably. Then u x v = m: for normal (0, 1,
        // 0), m is (0, -1, 0), u is (0, 0, -1) and v is (1, 0, 0).
        const glm::vec3 helper = std::abs(m.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::normalize(glm::cross(helper, m));
        const glm::vec3 v = glm::cross(m, u);
        std::vector<std::vector<glm::vec2>> flat;
        std::vector<glm::vec3> all;
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (const auto& loop : loops) {
            auto& f = flat.emplace_back();
            for (const glm::vec3& p : loop) {
                const glm::vec2 q{glm::dot(p - point, u), glm::dot(p - point, v)};
                f.push_back(q);
                all.push_back(p);
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
        }
        const std::vector<uint32_t> tris = TriangulateLoops(flat);
        // One divisor for both axes keeps the texture's proportions: a 4 by 2 cap spans 0..1 in u
        // and 0..0.5 in v. The tiny minimum prevents division by zero.
        const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-20f});
        std::vector<uint32_t> pv, nv;
        size_t k = 0;
        // Cap points become new vertices instead of reusing the crossing ones, because they need
        // the flat cap normal. They are added in the order of `flat`, so pv and nv can be indexed
        // by the triangulation, which is read as numbering the points of all loops end to end.
        for (const auto& f : flat) {
            for (const glm::vec2& q : f) {
                const glm::vec2 uv = (q - lo) / extent;
                pv.push_back(pos.Add(all[k], -normal, uv));
                // The negative cap is seen from the opposite side, so u is mirrored: 0.25 becomes
                // 0.75.
                nv.push_back(neg.Add(all[k], normal, {1 - uv.x, uv.y}));
                ++k;
            }
        }
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            pos.Tri(pv[tris[t]], pv[tris[t + 1]], pv[tris[t + 2]]);
            // Swapping the last two corners reverses the winding, so this cap faces along +normal.
            neg.Tri(nv[tris[t]], nv[tris[t + 2]], nv[tris[t + 1]]);
        }
    }
};

} // namespace

CutResult CutMesh(const MeshData& mesh, glm::vec3 planePoint, glm::vec3 planeNormal) {
    CutResult result;
    const float nlen = glm::length(planeNormal);
    // Written as a negated test so that a NaN length is caught along with zero. The whole mesh is
    // returned as the positive piece, without a cap sub-mesh.
    if (!(nlen > 0)) {
        Log::Error("mesh cut: the plane normal is zero");
        result.positive = mesh;
        return result;
    }
    Cutter cutter(mesh, planePoint, planeNormal / nlen);

    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& p : mesh.positions)
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    // The tolerance follows the bounding box diagonal, so it scales with the mesh: a unit cube
    // gets about 1.7e-5.
    const float eps = mesh.positions.empty() ? 0.0f : std::max(glm::length(hi - lo) * 1e-5f, 1e-12f);
    // Vertices on the plane count as slightly positive, so no triangle is cut through a corner;
    // unless nothing is clearly positive, then they join the negative side and nothing is cut.
    cutter.dist.reserve(mesh.positions.size());
    bool anyPositive = false;
    for (const glm::vec3& p : mesh.positions) {
        cutter.dist.push_back(glm::dot(p - planePoint, cutter.normal));
        anyPositive = anyPositive || cutter.dist.back() >= eps;
    }
    for (float& d : cutter.dist)
        if (std::abs(d) < eps) d = anyPositive ? eps : -eps;

    std::vector<MeshData::SubMesh> subs = mesh.subMeshes;
    if (subs.empty()) subs.push_back({0, uint32_t(mesh.indices.size())});
    for (const MeshData::SubMesh& s : subs) {
        const uint32_t p0 = uint32_t(cutter.pos.out.indices.size()),
                       n0 = uint32_t(cutter.neg.out.indices.size());
        const uint32_t end = std::min<uint32_t>(s.firstIndex + s.indexCount, uint32_t(mesh.indices.size()));
        for (uint32_t i = s.firstIndex; i + 3 <= end; i += 3) {
            const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size())
                continue;
            cutter.Triangle(a, b, c);
        }
        // A range is pushed to both pieces even when it is empty, so sub-mesh numbers still match
        // the source and the cap's index is subs.size() in both.
        cutter.pos.out.subMeshes.push_back({p0, uint32_t(cutter.pos.out.indices.size()) - p0});
        cutter.neg.out.subMeshes.push_back({n0, uint32_t(cutter.neg.out.indices.size()) - n0});
    }
    const uint32_t pc = uint32_t(cutter.pos.out.indices.size()), nc = uint32_t(cutter.neg.out.indices.size());
    // Runs after the last source triangle, so the cap's indices form one contiguous range at the
    // end.
    cutter.Cap();
    cutter.pos.out.subMeshes.push_back({pc, uint32_t(cutter.pos.out.indices.size()) - pc});
    cutter.neg.out.subMeshes.push_back({nc, uint32_t(cutter.neg.out.indices.size()) - nc});

    result.capSubMesh = uint32_t(subs.size());
    // Must be read before the moves below, which take the index lists away.
    result.cut = !cutter.pos.out.Empty() && !cutter.neg.out.Empty();
    result.positive = std::move(cutter.pos.out);
    result.negative = std::move(cutter.neg.out);
    return result;
}

float MeshVolume(const MeshData& mesh) {
    // Sums in double, because large terms of opposite sign cancel when the mesh lies far from the
    // origin. For the tetrahedron of the origin and the three unit axis points, only the face away
    // from the origin contributes: 1 / 6.
    double v = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::dvec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                         c = mesh.positions[mesh.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c));
    }
    return float(v / 6.0);
}

} // namespace wag
