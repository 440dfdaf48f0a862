#include "engine/render/WorldShading.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace wag {

namespace {

// Below half a colour step a highlight cannot change an 8-bit pixel by more than rounding does.
constexpr float INVISIBLE_HIGHLIGHT = 0.5f / 255.0f;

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

std::optional<FlatFace> FindFlatFace(const MeshData& mesh, const MeshData::SubMesh& sub) {
    if (sub.indexCount < 3 || size_t(sub.firstIndex) + sub.indexCount > mesh.indices.size())
        return std::nullopt;
    const uint32_t* idx = mesh.indices.data() + sub.firstIndex;
    const glm::vec3 first = mesh.normals[idx[0]];
    if (glm::length(first) < 1e-6f) return std::nullopt;
    const glm::vec3 n = glm::normalize(first);
    glm::vec3 lo = mesh.positions[idx[0]], hi = lo;
    for (uint32_t i = 0; i < sub.indexCount; ++i) {
        const glm::vec3& vn = mesh.normals[idx[i]];
        const float len = glm::length(vn);
        if (len < 1e-6f || glm::dot(vn / len, n) < 1 - 1e-6f) return std::nullopt;
        lo = glm::min(lo, mesh.positions[idx[i]]);
        hi = glm::max(hi, mesh.positions[idx[i]]);
    }
    const float extent = std::max(glm::length(hi - lo), 1e-6f);
    const glm::vec3 origin = mesh.positions[idx[0]];
    bool anyFace = false;
    for (uint32_t i = 0; i + 2 < sub.indexCount; i += 3) {
        const glm::vec3 &a = mesh.positions[idx[i]], &b = mesh.positions[idx[i + 1]],
                        &c = mesh.positions[idx[i + 2]];
        for (const glm::vec3* p : {&a, &b, &c})
            if (std::abs(glm::dot(*p - origin, n)) > 1e-4f * extent) return std::nullopt;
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
    std::vector<uint32_t> used(idx, idx + sub.indexCount);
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

WorldShade ShadeItem(const MaterialParams& material, const glm::mat4& model, const FlatFace* flat,
                     const PackedLights& lights, const WorldView& view) {
    WorldShade s;
    s.color = material.color;
    s.variant.texture = material.texture != nullptr;
    s.variant.mask = material.mask != nullptr;
    if (!material.lit) return s;
    bool specular = material.specular > 0 && lights.dirCount + lights.spotCount > 0;
    if (!flat || flat->outline.empty() || lights.spotCount > 0) {
        s.variant.lit = true;
        s.variant.specular = specular;
        s.variant.dirLights = lights.dirCount;
        s.variant.spotLights = lights.spotCount;
        return s;
    }

    const glm::mat3 m3(model);
    const glm::vec3 n = glm::normalize(glm::transpose(glm::inverse(m3)) * flat->normal);
    const bool mirrored = glm::determinant(m3) < 0;
    const float height = glm::dot(n, view.cameraPos - glm::vec3(model * glm::vec4(flat->outline[0], 1)));
    // The side the shader lights: the one facing the camera, unless a mirroring transform turned
    // the winding (and so gl_FrontFacing) around.
    const glm::vec3 side = (height >= 0) != mirrored ? n : -n;
    glm::vec3 diffuse = view.ambient;
    for (int i = 0; i < lights.dirCount; ++i)
        diffuse += lights.dirColor[i] * std::max(glm::dot(side, lights.dirTowards[i]), 0.0f);

    // Which lights' highlights the shader works out: all of them unless the bound says some
    // cannot show. The faintest go first while what they would add together stays invisible.
    bool keep[MAX_WORLD_LIGHTS];
    std::fill(std::begin(keep), std::end(keep), true);
    if (specular && !mirrored) {
        std::vector<glm::vec3> outline;
        for (const glm::vec3& p : flat->outline)
            outline.push_back(glm::vec3(model * glm::vec4(p, 1)));
        float share[MAX_WORLD_LIGHTS]{};
        for (int i = 0; i < lights.dirCount; ++i)
            share[i] = material.specular * MaxComponent(lights.dirColor[i]) *
                       FlatHighlightBound(outline, side, lights.dirTowards[i], view);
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
    return s;
}

} // namespace wag
