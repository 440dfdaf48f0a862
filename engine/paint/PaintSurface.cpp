/*
 * Paints on a mesh's texture by distance in space. The constructor works out which texels the UV
 * triangles cover and where each lies on the mesh, then sorts those entries into a uniform grid.
 * Paint visits the grid cells near the sphere, blends the texels within its radius, and keeps the
 * channel counter, dirty rectangle and version in step with the pixels. Raycast tests the
 * triangles themselves and supplies the centre for painting along a line.
 */
#include "engine/paint/PaintSurface.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace wag {
namespace {

float Cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

PaintSurface::PaintSurface(const MeshData& mesh, int width, int height, glm::vec4 initial,
                           float countThreshold)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(size_t(m_width) * size_t(m_height) * 4, 0), m_counter(countThreshold),
      m_positions(mesh.positions), m_indices(mesh.indices) {
    if (mesh.uvs.size() != mesh.positions.size()) {
        Log::Error("paint surface: the mesh has no UVs, nothing can be painted on it");
    } else {
        Rasterise(mesh);
    }
    // The order matters: the grid is built from the entries Rasterise collected, and Fill counts
    // those same entries. Without UVs there are none, so Paint returns false and the counter stays
    // at zero texels, while Raycast still works.
    BuildGrid();
    Fill(initial);
}

// Tests each texel centre against each triangle in UV space and stores the matching object-space
// point. Where triangles overlap in UV space the later one wins, so one texel has one position.
// Parts outside 0..1 are clipped, not wrapped.
void PaintSurface::Rasterise(const MeshData& mesh) {
    const size_t count = size_t(m_width) * size_t(m_height);
    std::vector<uint8_t> state(count, 0); // 0 empty, 1 covered, 2 margin
    std::vector<glm::vec3> where(count);
    const glm::vec2 scale{float(m_width), float(m_height)};
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia >= mesh.positions.size() || ib >= mesh.positions.size() || ic >= mesh.positions.size())
            continue;
        const glm::vec2 p0 = mesh.uvs[ia] * scale, p1 = mesh.uvs[ib] * scale, p2 = mesh.uvs[ic] * scale;
        const glm::vec2 e1 = p1 - p0, e2 = p2 - p0;
        const float area = Cross2(e1, e2);
        // A triangle with no area in UV space covers no texels and would divide by zero below.
        if (std::abs(area) < 1e-12f) continue;
        const glm::vec3 P0 = mesh.positions[ia], D1 = mesh.positions[ib] - P0, D2 = mesh.positions[ic] - P0;
        const glm::vec2 lo = glm::min(p0, glm::min(p1, p2)), hi = glm::max(p0, glm::max(p1, p2));
        const int x0 = std::max(0, int(std::floor(lo.x - 0.5f))),
                  x1 = std::min(m_width - 1, int(std::ceil(hi.x)));
        const int y0 = std::max(0, int(std::floor(lo.y - 0.5f))),
                  y1 = std::min(m_height - 1, int(std::ceil(hi.y)));
        // A small tolerance lets a texel centre lying on an edge shared by two triangles pass
        // despite rounding, so no unpainted pinholes appear along the seam.
        constexpr float EDGE = -1e-5f;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 c = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - p0;
                // Weights of the second and third corner. Dividing by the signed area cancels its
                // sign, so either UV winding works.
                const float s = Cross2(c, e2) / area, t = Cross2(e1, c) / area;
                if (s < EDGE || t < EDGE || s + t > 1 - EDGE) continue;
                const size_t k = size_t(y) * size_t(m_width) + size_t(x);
                state[k] = 1;
                where[k] = P0 + D1 * s + D2 * t;
            }
        }
    }
    // A one-texel margin around each UV island takes its neighbour's position, so filtering at the
    // island's edge samples paint rather than the untouched colour. The margin is not counted.
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const size_t k = size_t(y) * size_t(m_width) + size_t(x);
            if (state[k] != 0) continue;
            for (int dy = -1; dy <= 1 && state[k] == 0; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height) continue;
                    const size_t n = size_t(ny) * size_t(m_width) + size_t(nx);
                    // Only covered texels pass on a position, not margin ones, which keeps the
                    // margin one texel wide even though it is filled in during the same pass.
                    if (state[n] == 1) {
                        state[k] = 2;
                        where[k] = where[n];
                        // This leaves the dx loop; the dy loop then stops through its own state
                        // check.
                        break;
                    }
                }
            }
        }
    }
    for (size_t k = 0; k < count; ++k)
        if (state[k] != 0) m_entries.push_back({where[k], uint32_t(k), state[k] == 1});
}

// Sorts the entries by cell with a counting sort, so that a cell's texels lie side by side and
// m_cellStart alone tells where they begin and end.
void PaintSurface::BuildGrid() {
    if (m_entries.empty()) {
        m_cellStart = {0, 0};
        return;
    }
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const Entry& e : m_entries)
        lo = glm::min(lo, e.position), hi = glm::max(hi, e.position);
    const glm::vec3 extent = hi - lo;
    const float maxExtent = std::max({extent.x, extent.y, extent.z, 1e-6f});
    // About eight texels per cell; flat meshes simply get one layer of cells.
    const double target = std::max(1.0, double(m_entries.size()) / 8.0);
    float cell = maxExtent;
    auto cellsFor = [&](float s) {
        double n = 1;
        for (int i = 0; i < 3; ++i)
            n *= std::max(1.0, std::ceil(double(extent[i]) / double(s)));
        return n;
    };
    // Shrinks the cell until there are enough of them or the longest side has about 256. A flat 1
    // x 1 mesh with 800 texels has a target of 100 and stops at a cell of about 0.103, giving 10 x
    // 10 x 1.
    while (cellsFor(cell) < target && cell > maxExtent / 256.0f)
        cell *= 0.85f;
    m_cellSize = cell;
    m_gridOrigin = lo;
    for (int i = 0; i < 3; ++i)
        m_gridDims[i] = std::clamp(int(std::ceil(extent[i] / cell)), 1, 256);

    auto cellOf = [&](glm::vec3 p) {
        // A point on the far boundary can fall one cell past the end, so the index is clamped into
        // the last cell.
        const glm::ivec3 c = glm::clamp(glm::ivec3(glm::floor((p - m_gridOrigin) / m_cellSize)),
                                        glm::ivec3(0), m_gridDims - 1);
        return size_t((c.z * m_gridDims.y + c.y) * m_gridDims.x + c.x);
    };
    const size_t cells = size_t(m_gridDims.x) * size_t(m_gridDims.y) * size_t(m_gridDims.z);
    // Counts go one slot to the right, so the running sum leaves each cell's start in its own
    // slot. Counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5, so cell 2 holds entries
    // 2 to 4. The extra last slot gives the last cell its end.
    m_cellStart.assign(cells + 1, 0);
    for (const Entry& e : m_entries)
        ++m_cellStart[cellOf(e.position) + 1];
    for (size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    // A separate copy of the starts serves as write positions, since advancing m_cellStart itself
    // would lose them.
    std::vector<uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    std::vector<Entry> sorted(m_entries.size());
    for (const Entry& e : m_entries)
        sorted[fill[cellOf(e.position)]++] = e;
    m_entries = std::move(sorted);
}

glm::u8vec4 PaintSurface::Texel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return glm::u8vec4(0);
    const uint8_t* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Hands over the changed area and resets it, so a caller that drops the result loses track of
// those changes.
TexelRect PaintSurface::TakeDirtyRect() {
    const TexelRect r = m_dirty;
    m_dirty = {};
    return r;
}

// Colours the whole image, including texels no triangle covers, but counts only the covered ones.
// The counter is rebuilt from nothing, which also makes this the step that sets it up at
// construction.
void PaintSurface::Fill(glm::vec4 color) {
    const uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < m_pixels.size(); i += 4)
        std::copy(c, c + 4, &m_pixels[i]);
    m_counter.Clear();
    for (const Entry& e : m_entries)
        if (e.counted) m_counter.Add(c);
    m_dirty = {0, 0, m_width, m_height};
    ++m_version;
}

// Returns whether a byte changed, not whether the sphere touched the mesh. The model matrix must
// be invertible.
bool PaintSurface::Paint(const PaintSphere& sphere, const glm::mat4& model) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(sphere.radius > 0) || m_entries.empty()) return false;
    const float opacity = std::clamp(sphere.opacity, 0.0f, 1.0f);
    if (opacity <= 0) return false;
    const glm::mat4 inv = glm::inverse(model);
    // The sphere's bounds in object space (an ellipsoid there under non-uniform scale).
    const glm::vec3 centreObj = glm::vec3(inv * glm::vec4(sphere.center, 1));
    glm::vec3 half;
    // Summing the absolute values of a row of the inverse gives a box that holds the whole
    // ellipsoid. It may be larger than needed, as the distance test below discards the extra
    // texels. With a uniform scale of 2, a world radius of 1 becomes 0.5 here.
    for (int i = 0; i < 3; ++i)
        half[i] = sphere.radius * (std::abs(inv[0][i]) + std::abs(inv[1][i]) + std::abs(inv[2][i]));
    const glm::ivec3 top = m_gridDims - 1;
    const glm::vec3 lo = (centreObj - half - m_gridOrigin) / m_cellSize;
    const glm::vec3 hi = (centreObj + half - m_gridOrigin) / m_cellSize;
    if (hi.x < 0 || hi.y < 0 || hi.z < 0 || lo.x > float(m_gridDims.x) || lo.y > float(m_gridDims.y) ||
        lo.z > float(m_gridDims.z))
        return false;
    const glm::ivec3 c0 = glm::clamp(glm::ivec3(glm::floor(lo)), glm::ivec3(0), top);
    const glm::ivec3 c1 = glm::clamp(glm::ivec3(glm::floor(hi)), glm::ivec3(0), top);

    const glm::mat3 linear(model);
    const glm::vec3 move(model[3]);
    const float r2 = sphere.radius * sphere.radius, invR = 1.0f / sphere.radius;
    const float hard = std::clamp(sphere.hardness, 0.0f, 1.0f);
    const glm::vec4 target = glm::clamp(sphere.color, glm::vec4(0), glm::vec4(1)) * 255.0f;
    const PaintBrush* brush = sphere.brush && sphere.brush->width > 0 ? sphere.brush.get() : nullptr;
    // Scaled so that the sphere's diameter spans the image once: an offset of one radius along
    // `right` gives 0.5 + 0.5 = 1, the centre 0.5, and the opposite side 0.
    const glm::vec3 right = sphere.right * (0.5f * invR), up = sphere.up * (0.5f * invR);
    bool changed = false;
    TexelRect& d = m_dirty;
    for (int z = c0.z; z <= c1.z; ++z) {
        for (int y = c0.y; y <= c1.y; ++y) {
            const size_t row = size_t((z * m_gridDims.y + y) * m_gridDims.x);
            // Cells along x are neighbours in the sorted entries, so a whole row of them is one
            // unbroken range.
            const uint32_t begin = m_cellStart[row + size_t(c0.x)], end = m_cellStart[row + size_t(c1.x) + 1];
            for (uint32_t i = begin; i < end; ++i) {
                const Entry& e = m_entries[i];
                // Distance is measured in world space, so the spot stays round on a mesh with
                // non-uniform scale. Only distance counts: the back of a thin wall is painted too
                // if it lies within the radius.
                const glm::vec3 world = linear * e.position + move;
                const glm::vec3 off = world - sphere.center;
                const float dist2 = glm::dot(off, off);
                if (dist2 > r2) continue;
                const float t = std::sqrt(dist2) * invR;
                // Full strength up to the hardness share, then a straight fade to zero at the rim:
                // with hardness 0.5, a texel at 0.75 of the radius gets (1 - 0.75) / (1 - 0.5) =
                // half the opacity.
                float strength = opacity * (t <= hard ? 1.0f : (1.0f - t) / (1.0f - hard));
                if (brush) {
                    glm::vec2 uv;
                    const int tx = int(e.texel % uint32_t(m_width)), ty = int(e.texel / uint32_t(m_width));
                    switch (sphere.mapping) {
                    case BrushMapping::Distance:
                        // Runs from the centre of the first column to the centre of the last, so
                        // the repeating sampler does not mix the rim's value into the middle.
                        uv = {(0.5f + t * float(brush->width - 1)) / float(brush->width), 0.5f};
                        break;
                    case BrushMapping::Projected:
                        uv = {glm::dot(off, right) + 0.5f, glm::dot(off, up) + 0.5f};
                        break;
                    case BrushMapping::SurfaceUv:
                        uv = {(float(tx) + 0.5f) / float(m_width), (float(ty) + 0.5f) / float(m_height)};
                        break;
                    }
                    strength *= brush->Sample(uv);
                }
                if (strength <= 0) continue;
                uint8_t* px = &m_pixels[size_t(e.texel) * 4];
                uint8_t next[4];
                for (int c = 0; c < 4; ++c) {
                    const float old = px[c];
                    next[c] = uint8_t(std::lround(old + (target[c] - old) * strength));
                }
                // A blend that rounds back to the same bytes counts as no change, so the dirty
                // rectangle and version stay as they are.
                if (next[0] == px[0] && next[1] == px[1] && next[2] == px[2] && next[3] == px[3]) continue;
                // Must come before the copy, while px still holds the old bytes the counter has to
                // take out.
                if (e.counted) m_counter.Change(px, next);
                std::copy(next, next + 4, px);
                const int tx = int(e.texel % uint32_t(m_width)), ty = int(e.texel / uint32_t(m_width));
                if (d.Empty()) {
                    // The right and bottom edges are exclusive: painting texels (3, 5) and (7, 2)
                    // gives {3, 2, 8, 6}.
                    d = {tx, ty, tx + 1, ty + 1};
                } else {
                    d.x0 = std::min(d.x0, tx), d.y0 = std::min(d.y0, ty);
                    d.x1 = std::max(d.x1, tx + 1), d.y1 = std::max(d.y1, ty + 1);
                }
                changed = true;
            }
        }
    }
    if (changed) ++m_version;
    return changed;
}

// Finds the nearest triangle crossed by the segment, from either side, by testing each one in
// object space. The cost therefore grows with the triangle count, as the texel grid is not used
// here.
std::optional<SurfaceHit> PaintSurface::Raycast(glm::vec3 a, glm::vec3 b, const glm::mat4& model) const {
    if (a == b) return std::nullopt;
    const glm::mat4 inv = glm::inverse(model);
    // Affine maps keep the segment parameter, so t found in object space holds in world space.
    const glm::vec3 o = glm::vec3(inv * glm::vec4(a, 1));
    const glm::vec3 dir = glm::vec3(inv * glm::vec4(b, 1)) - o;
    // Any value above 1 means no hit yet, since accepted hits lie in 0..1 along the segment.
    float best = 2;
    glm::vec3 bestNormal(0);
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        const glm::vec3 v0 = m_positions[m_indices[i]];
        const glm::vec3 e1 = m_positions[m_indices[i + 1]] - v0, e2 = m_positions[m_indices[i + 2]] - v0;
        const glm::vec3 p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        // The segment runs parallel to the triangle, or the triangle has no area, so there is no
        // single crossing point.
        if (std::abs(det) < 1e-20f) continue;
        const float invDet = 1.0f / det;
        const glm::vec3 s = o - v0;
        const float u = glm::dot(s, p) * invDet;
        if (u < 0 || u > 1) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) * invDet;
        if (v < 0 || u + v > 1) continue;
        const float t = glm::dot(e2, q) * invDet;
        if (t < 0 || t > 1 || t >= best) continue;
        best = t;
        bestNormal = glm::cross(e1, e2);
    }
    if (best > 1) return std::nullopt;
    SurfaceHit hit;
    hit.t = best;
    hit.point = a + (b - a) * best;
    // Normals need the inverse transpose: under non-uniform scale the plain matrix would tilt them
    // off the surface.
    glm::vec3 n = glm::transpose(glm::inverse(glm::mat3(model))) * bestNormal;
    n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    // Turned to face pointA, whichever way the triangle is wound.
    hit.normal = glm::dot(n, b - a) > 0 ? -n : n;
    return hit;
}

// Returns true when the line meets the mesh, even if the paint changes no byte. The sphere is
// taken by value because its centre is replaced by the hit point.
bool PaintSurface::PaintAlongLine(const LineHitter& line, PaintSphere sphere, const glm::mat4& model) {
    const std::optional<SurfaceHit> hit = Raycast(line.pointA, line.pointB, model);
    if (!hit) return false;
    sphere.center = hit->point;
    Paint(sphere, model);
    return true;
}

bool PaintAlongLine(const LineHitter& line, const PaintSphere& sphere, std::span<const PaintTarget> targets) {
    const PaintTarget* first = nullptr;
    SurfaceHit best;
    for (const PaintTarget& target : targets) {
        if (!target.surface) continue;
        const auto hit = target.surface->Raycast(line.pointA, line.pointB, target.model);
        // All targets share the same segment, so their t values compare directly even with
        // different models. On a tie the earlier target keeps the hit.
        if (hit && (!first || hit->t < best.t)) first = &target, best = *hit;
    }
    if (!first) return false;
    PaintSphere at = sphere;
    at.center = best.point;
    // Only the nearest surface is painted, even where the sphere overlaps another target.
    first->surface->Paint(at, first->model);
    return true;
}

} // namespace wag
