#include "engine/render/WorldShading.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace wag {

namespace {

// Below half a colour step a highlight cannot change an 8-bit pixel by more than rounding does.
constexpr float INVISIBLE_HIGHLIGHT = 0.5f / 255.0f;
// Past this many planes in one direction their highlights are not bounded one by one (it would
// cost more each frame than it saves).
constexpr size_t MAX_BOUNDED_PLANES = 16;
// A surface covering less of the screen than this (in normalised device units, 4 is all of it)
// is drawn whole with its highlight.
constexpr float MIN_HIGHLIGHT_SPLIT_AREA = 0.1f;

float MaxComponent(glm::vec3 c) {
    return std::max({c.r, c.g, c.b});
}

struct ClipVertex {
    glm::vec4 clip;
    glm::vec3 world;
};

// The part of a convex world-space polygon inside the view volume (clip-space planes, slightly
// widened so a pixel at the very edge still counts).
std::vector<glm::vec3> ClipToView(const std::vector<glm::vec3>& polygon, const glm::mat4& viewProj) {
    std::vector<ClipVertex> poly, next;
    for (const glm::vec3& p : polygon)
        poly.push_back({viewProj * glm::vec4(p, 1), p});
    constexpr float MARGIN = 1.01f;
    auto side = [](const glm::vec4& c, int plane) {
        switch (plane) {
        case 0:
            return c.w * MARGIN + c.x;
        case 1:
            return c.w * MARGIN - c.x;
        case 2:
            return c.w * MARGIN + c.y;
        case 3:
            return c.w * MARGIN - c.y;
        case 4:
            return c.w + c.z;
        default:
            return c.w - c.z;
        }
    };
    for (int plane = 0; plane < 6 && !poly.empty(); ++plane) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % poly.size()];
            const float da = side(a.clip, plane), db = side(b.clip, plane);
            if (da >= 0) next.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                const float t = da / (da - db);
                next.push_back({a.clip + (b.clip - a.clip) * t, a.world + (b.world - a.world) * t});
            }
        }
        poly.swap(next);
    }
    std::vector<glm::vec3> out;
    for (const ClipVertex& v : poly)
        out.push_back(v.world);
    return out;
}

// The largest cosine between `u` and the direction from `c` to a point of segment ab.
float MaxCosOnSegment(glm::vec3 c, glm::vec3 u, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 w0 = a - c, e = b - a;
    auto cosAt = [&](float t) {
        const glm::vec3 w = w0 + e * t;
        const float len = glm::length(w);
        return len > 1e-12f ? glm::dot(u, w) / len : 1.0f;
    };
    float best = std::max(cosAt(0), cosAt(1));
    // Where the derivative of u.w / |w| along the segment is zero (the t^2 terms cancel).
    const float ue = glm::dot(u, e), uw = glm::dot(u, w0), we = glm::dot(w0, e);
    const float den = ue * we - uw * glm::dot(e, e);
    if (std::abs(den) > 1e-20f) {
        const float t = (uw * we - ue * glm::dot(w0, w0)) / den;
        if (t > 0 && t < 1) best = std::max(best, cosAt(t));
    }
    return best;
}

// Whether `q` (on the polygon's plane) lies inside the convex polygon.
bool InsideConvex(const std::vector<glm::vec3>& poly, glm::vec3 normal, glm::vec3 q) {
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec3& a = poly[i];
        const glm::vec3& b = poly[(i + 1) % poly.size()];
        const float s = glm::dot(glm::cross(b - a, q - a), normal);
        if (std::abs(s) < 1e-12f) continue;
        const int here = s > 0 ? 1 : -1;
        if (sign == 0) sign = here;
        if (here != sign) return false;
    }
    return true;
}

// Monotone-chain convex hull of 2D points; returns indices counter-clockwise.
std::vector<size_t> Hull2D(const std::vector<glm::vec2>& pts) {
    std::vector<size_t> order(pts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pts[a].x < pts[b].x || (pts[a].x == pts[b].x && pts[a].y < pts[b].y);
    });
    if (order.size() < 3) return order;
    auto turn = [&](size_t o, size_t a, size_t b) {
        const glm::vec2 p = pts[a] - pts[o], q = pts[b] - pts[o];
        return p.x * q.y - p.y * q.x;
    };
    std::vector<size_t> hull(2 * order.size());
    size_t k = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], order[i]) <= 0)
            --k;
        hull[k++] = order[i];
    }
    for (size_t i = order.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], order[i - 1]) <= 0)
            --k;
        hull[k++] = order[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

} // namespace

PackedLights PackLights(const std::vector<LightParams>& lights) {
    PackedLights p;
    const size_t count = std::min<size_t>(lights.size(), MAX_WORLD_LIGHTS);
    for (size_t i = 0; i < count; ++i) {
        const LightParams& l = lights[i];
        const glm::vec3 dir =
            glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
        const glm::vec3 color = glm::vec3(l.color.r, l.color.g, l.color.b) * l.intensity;
        if (l.kind == LightKind::Directional) {
            p.dirTowards[p.dirCount] = -dir;
            p.dirColor[p.dirCount] = color;
            ++p.dirCount;
        } else {
            const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
            p.spotPos[p.spotCount] = glm::vec4(l.position, l.range);
            p.spotDir[p.spotCount] = dir;
            p.spotColor[p.spotCount] = color;
            // A soft edge over the outer fifth of the cone.
            p.spotCone[p.spotCount] = {std::cos(half), std::cos(half * 0.8f)};
            ++p.spotCount;
        }
    }
    return p;
}

namespace {

// The flat face of `count` indices from `idx` into the mesh's vertices; its points may leave the
// plane by `tolerance` of its size.
std::optional<FlatFace> FlatFaceOf(const MeshData& mesh, const uint32_t* idx, uint32_t count,
                                   float tolerance) {
    if (count < 3) return std::nullopt;
    const glm::vec3 first = mesh.normals[idx[0]];
    if (glm::length(first) < 1e-6f) return std::nullopt;
    const glm::vec3 n = glm::normalize(first);
    glm::vec3 lo = mesh.positions[idx[0]], hi = lo;
    for (uint32_t i = 0; i < count; ++i) {
        const glm::vec3& vn = mesh.normals[idx[i]];
        const float len = glm::length(vn);
        if (len < 1e-6f || glm::dot(vn / len, n) < 1 - 1e-6f) return std::nullopt;
        lo = glm::min(lo, mesh.positions[idx[i]]);
        hi = glm::max(hi, mesh.positions[idx[i]]);
    }
    const float extent = std::max(glm::length(hi - lo), 1e-6f);
    const glm::vec3 origin = mesh.positions[idx[0]];
    bool anyFace = false;
    for (uint32_t i = 0; i + 2 < count; i += 3) {
        const glm::vec3 &a = mesh.positions[idx[i]], &b = mesh.positions[idx[i + 1]],
                        &c = mesh.positions[idx[i + 2]];
        for (const glm::vec3* p : {&a, &b, &c})
            if (std::abs(glm::dot(*p - origin, n)) > tolerance * extent) return std::nullopt;
        const float facing = glm::dot(glm::cross(b - a, c - a), n);
        if (std::abs(facing) <= 1e-10f * extent * extent) continue; // a sliver says nothing
        if (facing < 0) return std::nullopt;
        anyFace = true;
    }
    if (!anyFace) return std::nullopt;

    // The outline: hull of the points in the plane's own 2D axes.
    const glm::vec3 t1 = glm::normalize(std::abs(n.x) < 0.9f ? glm::cross(n, glm::vec3(1, 0, 0))
                                                             : glm::cross(n, glm::vec3(0, 1, 0)));
    const glm::vec3 t2 = glm::cross(n, t1);
    std::vector<uint32_t> used(idx, idx + count);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::vector<glm::vec2> flat;
    for (uint32_t v : used)
        flat.push_back({glm::dot(mesh.positions[v] - origin, t1), glm::dot(mesh.positions[v] - origin, t2)});
    FlatFace face;
    face.normal = n;
    for (size_t h : Hull2D(flat))
        face.outline.push_back(mesh.positions[used[h]]);
    return face;
}

void BoundsOf(const MeshData& mesh, const uint32_t* idx, uint32_t count, glm::vec3& lo, glm::vec3& hi) {
    lo = hi = mesh.positions[idx[0]];
    for (uint32_t i = 1; i < count; ++i) {
        lo = glm::min(lo, mesh.positions[idx[i]]);
        hi = glm::max(hi, mesh.positions[idx[i]]);
    }
}

} // namespace

std::optional<FlatFace> FindFlatFace(const MeshData& mesh, const MeshData::SubMesh& sub) {
    if (size_t(sub.firstIndex) + sub.indexCount > mesh.indices.size()) return std::nullopt;
    return FlatFaceOf(mesh, mesh.indices.data() + sub.firstIndex, sub.indexCount, 1e-4f);
}

FlatSplit SplitIntoFlatParts(const MeshData& mesh, const MeshData::SubMesh& sub,
                             std::vector<uint32_t>& indices) {
    FlatSplit split;
    split.rest = sub;
    if (sub.indexCount < 6 || sub.indexCount % 3 != 0 ||
        size_t(sub.firstIndex) + sub.indexCount > indices.size())
        return split;
    const uint32_t* idx = indices.data() + sub.firstIndex;
    glm::vec3 lo = mesh.positions[idx[0]], hi = lo;
    for (uint32_t i = 0; i < sub.indexCount; ++i) {
        lo = glm::min(lo, mesh.positions[idx[i]]);
        hi = glm::max(hi, mesh.positions[idx[i]]);
    }
    const float extent = std::max(glm::length(hi - lo), 1e-6f);
    struct Plane {
        float d;
        std::vector<uint32_t> tris; // where each of its triangles starts in the run
    };
    struct Direction {
        glm::vec3 n;
        std::vector<Plane> planes;
        size_t triangles = 0;
    };
    std::vector<Direction> dirs;
    std::vector<uint32_t> rest;
    for (uint32_t t = 0; t < sub.indexCount; t += 3) {
        // A face is flat when its corners share one normal.
        const glm::vec3& vn = mesh.normals[idx[t]];
        bool flat = glm::length(vn) >= 1e-6f;
        const glm::vec3 n = flat ? glm::normalize(vn) : glm::vec3(0);
        for (int k = 1; k < 3 && flat; ++k) {
            const glm::vec3& other = mesh.normals[idx[t + k]];
            const float len = glm::length(other);
            flat = len >= 1e-6f && glm::dot(other / len, n) >= 1 - 1e-6f;
        }
        if (!flat) {
            rest.push_back(t);
            continue;
        }
        auto dir = std::find_if(dirs.begin(), dirs.end(),
                                [&](const Direction& d) { return glm::dot(d.n, n) >= 1 - 1e-6f; });
        if (dir == dirs.end()) {
            dirs.push_back({n, {}});
            dir = dirs.end() - 1;
        }
        const float d = glm::dot(dir->n, mesh.positions[idx[t]]);
        auto plane = std::find_if(dir->planes.begin(), dir->planes.end(),
                                  [&](const Plane& p) { return std::abs(p.d - d) <= 1e-4f * extent; });
        if (plane == dir->planes.end()) {
            dir->planes.push_back({d, {}});
            plane = dir->planes.end() - 1;
        }
        plane->tris.push_back(t);
        ++dir->triangles;
    }
    // The commonest directions get parts of their own; a lone triangle is not worth a draw.
    std::stable_sort(dirs.begin(), dirs.end(),
                     [](const Direction& a, const Direction& b) { return a.triangles > b.triangles; });
    std::vector<uint32_t> run;
    run.reserve(sub.indexCount);
    for (size_t i = 0; i < dirs.size(); ++i) {
        Direction& dir = dirs[i];
        if (i >= MAX_FLAT_PARTS || dir.triangles < 2) {
            for (const Plane& p : dir.planes)
                rest.insert(rest.end(), p.tris.begin(), p.tris.end());
            continue;
        }
        FlatPart part;
        part.firstIndex = sub.firstIndex + uint32_t(run.size());
        for (const Plane& p : dir.planes) {
            const size_t from = run.size();
            for (uint32_t t : p.tris)
                run.insert(run.end(), idx + t, idx + t + 3);
            // A plane that will not pass as a flat face (wound against its normal) is not lit as one.
            // Normals stored to three decimals tilt a turned face's plane by up to about 1e-3.
            auto face = FlatFaceOf(mesh, run.data() + from, uint32_t(run.size() - from), 2e-3f);
            if (!face) {
                run.resize(from);
                rest.insert(rest.end(), p.tris.begin(), p.tris.end());
                continue;
            }
            part.planes.push_back(std::move(*face));
        }
        part.indexCount = sub.firstIndex + uint32_t(run.size()) - part.firstIndex;
        if (part.indexCount == 0) continue;
        BoundsOf(mesh, run.data() + (part.firstIndex - sub.firstIndex), part.indexCount, part.lo, part.hi);
        split.parts.push_back(std::move(part));
    }
    if (split.parts.empty()) return split;
    split.rest = {sub.firstIndex + uint32_t(run.size()), uint32_t(rest.size() * 3)};
    std::sort(rest.begin(), rest.end()); // the smoothed faces keep their order
    for (uint32_t t : rest)
        run.insert(run.end(), idx + t, idx + t + 3);
    if (!rest.empty())
        BoundsOf(mesh, run.data() + (split.rest.firstIndex - sub.firstIndex), split.rest.indexCount,
                 split.restLo, split.restHi);
    std::copy(run.begin(), run.end(), indices.begin() + sub.firstIndex);
    return split;
}

uint32_t WorldVariant::Key() const {
    return uint32_t(texture) | uint32_t(mask) << 1 | uint32_t(lit) << 2 | uint32_t(flat) << 3 |
           uint32_t(specular) << 4 | uint32_t(dirLights) << 8 | uint32_t(spotLights) << 16;
}

std::string WorldVariant::Defines() const {
    std::string d;
    if (texture) d += "#define TEXTURE 1\n";
    if (mask) d += "#define MASK 1\n";
    if (lit) d += "#define LIT 1\n";
    if (flat) d += "#define FLAT 1\n";
    if (specular) d += "#define SPECULAR 1\n";
    d += "#define DIR_LIGHTS " + std::to_string(dirLights) + "\n";
    d += "#define SPOT_LIGHTS " + std::to_string(spotLights) + "\n";
    return d;
}

float FlatHighlightBound(const std::vector<glm::vec3>& worldOutline, glm::vec3 normal, glm::vec3 towardsLight,
                         const WorldView& view) {
    const float ndl = glm::dot(normal, towardsLight);
    if (ndl < 1e-4f) return 0; // the shader lets no highlight through from behind
    const std::vector<glm::vec3> seen = ClipToView(worldOutline, view.viewProj);
    if (seen.size() < 3) return 0;
    const glm::vec3 c = view.cameraPos;
    const float height = glm::dot(normal, c - seen[0]);
    if (height <= 0) return 1; // the camera in the plane or behind it: no bound worth having
    // The highlight peaks where the view direction is the light's mirror image m. The half vector
    // is at least half as far from the normal as the view direction is from m, so the nearest view
    // direction to m inside the outline bounds n.h from above.
    const glm::vec3 mirror = 2 * ndl * normal - towardsLight;
    const glm::vec3 u = -mirror; // from the camera towards the point where the peak would be
    const glm::vec3 peak = c + u * (height / glm::dot(normal, mirror));
    float cosNearest = -1;
    if (InsideConvex(seen, normal, peak)) {
        cosNearest = 1;
    } else {
        for (size_t i = 0; i < seen.size(); ++i)
            cosNearest = std::max(cosNearest, MaxCosOnSegment(c, u, seen[i], seen[(i + 1) % seen.size()]));
    }
    // cos(angle / 2)^32 = ((1 + cos angle) / 2)^16
    float half = std::clamp((1 + cosNearest) * 0.5f, 0.0f, 1.0f);
    for (int k = 0; k < 4; ++k)
        half *= half;
    return half;
}

glm::vec4 HighlightScreenRect(glm::vec3 normal, const glm::vec3* towardsLight, const float* strength,
                              int lights, float threshold, const WorldView& view, glm::vec4 area) {
    constexpr int STEPS = 16; // samples per side, less one
    const glm::mat4 inverse = glm::inverse(view.viewProj);
    const glm::vec2 lo(area.x, area.y), size(area.z - area.x, area.w - area.y);
    glm::ivec2 first(STEPS + 1), last(-1);
    for (int j = 0; j <= STEPS; ++j)
        for (int i = 0; i <= STEPS; ++i) {
            const glm::vec2 ndc = lo + size * glm::vec2(i, j) / float(STEPS);
            const glm::vec4 a = inverse * glm::vec4(ndc, -1, 1), b = inverse * glm::vec4(ndc, 1, 1);
            const glm::vec3 v = glm::normalize(glm::vec3(a) / a.w - glm::vec3(b) / b.w); // towards the camera
            float sum = 0;
            for (int k = 0; k < lights; ++k) {
                if (glm::dot(normal, towardsLight[k]) < 1e-4f) continue; // none from behind
                float h = std::max(glm::dot(normal, glm::normalize(towardsLight[k] + v)), 0.0f);
                for (int n = 0; n < 5; ++n)
                    h *= h;
                sum += strength[k] * h;
            }
            if (sum < threshold) continue;
            first = glm::min(first, glm::ivec2(i, j));
            last = glm::max(last, glm::ivec2(i, j));
        }
    if (last.x < 0) return {0, 0, 0, 0};
    // The highlight falls off smoothly from one peak: a sample's spacing past the last that
    // passes is where it has dropped under the threshold.
    const glm::vec2 from = lo + size * glm::vec2(glm::max(first - 1, 0)) / float(STEPS);
    const glm::vec2 to = lo + size * glm::vec2(glm::min(last + 1, STEPS)) / float(STEPS);
    return {from, to};
}

WorldShade WithoutHighlight(const WorldShade& shade) {
    WorldShade s = shade;
    s.highlightRect.reset();
    s.variant.specular = false;
    s.variant.dirLights = 0;
    if (!s.variant.mask) {
        const glm::vec3& d = s.flatDiffuse;
        s.color = Color(s.color.r * d.r, s.color.g * d.g, s.color.b * d.b, s.color.a);
        s.variant.lit = false;
        s.variant.flat = false;
    }
    return s;
}

WorldShade ShadeItem(const MaterialParams& material, const glm::mat4& model, std::span<const FlatFace> planes,
                     const PackedLights& lights, const WorldView& view) {
    WorldShade s;
    s.color = material.color;
    s.variant.texture = material.texture != nullptr;
    s.variant.mask = material.mask != nullptr;
    if (!material.lit) return s;
    bool specular = material.specular > 0 && lights.dirCount + lights.spotCount > 0;
    // Parallel planes share a side only when the back ones are culled.
    const bool several = planes.size() > 1;
    if (planes.empty() || planes[0].outline.empty() || lights.spotCount > 0 ||
        (several && material.doubleSided)) {
        s.variant.lit = true;
        s.variant.specular = specular;
        s.variant.dirLights = lights.dirCount;
        s.variant.spotLights = lights.spotCount;
        return s;
    }

    const glm::mat3 m3(model);
    const glm::vec3 n = glm::normalize(glm::transpose(glm::inverse(m3)) * planes[0].normal);
    const bool mirrored = glm::determinant(m3) < 0;
    auto heightOf = [&](const FlatFace& f) {
        return glm::dot(n, view.cameraPos - glm::vec3(model * glm::vec4(f.outline[0], 1)));
    };
    // The side the shader lights: the one facing the camera, unless a mirroring transform turned
    // the winding (and so gl_FrontFacing) around. Of several planes only the front ones show.
    const bool front = several || heightOf(planes[0]) >= 0;
    const glm::vec3 side = front != mirrored ? n : -n;
    glm::vec3 diffuse = view.ambient;
    for (int i = 0; i < lights.dirCount; ++i)
        diffuse += lights.dirColor[i] * std::max(glm::dot(side, lights.dirTowards[i]), 0.0f);

    // Which lights' highlights the shader works out: all of them unless the bound says some
    // cannot show. The faintest go first while what they would add together stays invisible.
    bool keep[MAX_WORLD_LIGHTS];
    std::fill(std::begin(keep), std::end(keep), true);
    if (specular && !mirrored) {
        float share[MAX_WORLD_LIGHTS]{};
        std::vector<glm::vec3> outline;
        for (const FlatFace& f : planes) {
            if (several && (planes.size() > MAX_BOUNDED_PLANES || heightOf(f) <= 0)) continue;
            outline.clear();
            for (const glm::vec3& p : f.outline)
                outline.push_back(glm::vec3(model * glm::vec4(p, 1)));
            for (int i = 0; i < lights.dirCount; ++i)
                share[i] = std::max(share[i], FlatHighlightBound(outline, side, lights.dirTowards[i], view));
        }
        for (int i = 0; i < lights.dirCount; ++i) {
            // Too many planes to bound one by one: only a light behind them lets none through.
            if (several && planes.size() > MAX_BOUNDED_PLANES)
                share[i] = glm::dot(side, lights.dirTowards[i]) < 1e-4f ? 0.0f : 1.0f;
            share[i] *= material.specular * MaxComponent(lights.dirColor[i]);
        }
        for (float dropped = 0;;) {
            int faintest = -1;
            for (int i = 0; i < lights.dirCount; ++i)
                if (keep[i] && (faintest < 0 || share[i] < share[faintest])) faintest = i;
            if (faintest < 0 || dropped + share[faintest] >= INVISIBLE_HIGHLIGHT) break;
            dropped += share[faintest];
            keep[faintest] = false;
        }
        specular = std::find(keep, keep + lights.dirCount, true) != keep + lights.dirCount;
    }
    s.flatDiffuse = diffuse;
    s.flatNormal = side;
    s.flatSurface = true;
    if (!specular && !s.variant.mask) {
        // One colour for the whole surface (times its texture): the cheapest shader there is.
        s.color = Color(s.color.r * diffuse.r, s.color.g * diffuse.g, s.color.b * diffuse.b, s.color.a);
        return s;
    }
    s.variant.lit = true;
    s.variant.flat = true;
    s.variant.specular = specular;
    for (int i = 0; specular && i < lights.dirCount; ++i) {
        if (!keep[i]) continue;
        s.highlightTowards[s.variant.dirLights] = lights.dirTowards[i];
        s.highlightColor[s.variant.dirLights] = lights.dirColor[i];
        ++s.variant.dirLights;
    }
    if (specular && !mirrored && planes.size() <= MAX_BOUNDED_PLANES) {
        // Where the surface shows, and within it where the kept highlights can show at all.
        glm::vec4 surface(1e9f, 1e9f, -1e9f, -1e9f);
        std::vector<glm::vec3> outline;
        for (const FlatFace& f : planes) {
            if (several && heightOf(f) <= 0) continue;
            outline.clear();
            for (const glm::vec3& p : f.outline)
                outline.push_back(glm::vec3(model * glm::vec4(p, 1)));
            for (const glm::vec3& p : ClipToView(outline, view.viewProj)) {
                const glm::vec4 clip = view.viewProj * glm::vec4(p, 1);
                const glm::vec2 ndc = glm::vec2(clip) / std::max(clip.w, 1e-6f);
                surface = glm::vec4(glm::min(glm::vec2(surface), ndc),
                                    glm::max(glm::vec2(surface.z, surface.w), ndc));
            }
        }
        surface = glm::clamp(surface, -1.0f, 1.0f);
        // Small surfaces are not worth the samples: the renderer would draw them whole anyway.
        if ((surface.z - surface.x) * (surface.w - surface.y) > MIN_HIGHLIGHT_SPLIT_AREA) {
            float strength[MAX_WORLD_LIGHTS];
            for (int i = 0; i < s.variant.dirLights; ++i)
                strength[i] = material.specular * MaxComponent(s.highlightColor[i]);
            s.highlightRect = HighlightScreenRect(side, s.highlightTowards, strength, s.variant.dirLights,
                                                  INVISIBLE_HIGHLIGHT * 0.5f, view, surface);
            s.surfaceRect = surface;
        }
    }
    return s;
}

} // namespace wag
