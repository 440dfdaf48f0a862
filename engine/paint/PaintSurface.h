#pragma once
// A paint mask over a mesh's UV layout. Painting happens in world space against a per-texel map of
// object-space positions, so strokes land where they touch the surface, whatever the UV layout and
// the object's (even non-uniform) scale. The mask is RGBA8 for the renderer to upload whenever
// Version() has moved on.
#include "engine/geom/MeshData.h"
#include "engine/paint/ChannelCounter.h"
#include "engine/paint/PaintSphere.h"

#include <optional>
#include <span>

namespace wag {

struct SurfaceHit {
    float t = 0;         // along the segment, 0 at its start, 1 at its end
    glm::vec3 point{0};  // world space
    glm::vec3 normal{0}; // world space, unit, facing the segment's start
};

// Texel rectangle touched since the last TakeDirtyRect (x1, y1 exclusive); empty when x0 >= x1.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

class PaintSurface {
public:
    // Texel (x, y) covers V = (y + 0.5) / height: row 0 first, as GL uploads it.
    PaintSurface(const MeshData& mesh, int width = 256, int height = 256, glm::vec4 initial = {0, 0, 0, 0},
                 float countThreshold = 0.5f);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    glm::u8vec4 Texel(int x, int y) const;
    uint64_t Version() const { return m_version; }
    TexelRect TakeDirtyRect();

    // Texels some triangle covers; only these are painted fully and counted.
    uint32_t CoveredTexels() const { return m_counter.Total(); }
    const ChannelCounter& Counter() const { return m_counter; }

    // Sets every texel to `color` (the starting state).
    void Fill(glm::vec4 color);

    // Blends the sphere's colour into the texels inside it; `model` maps object to world space.
    // Returns whether any texel changed.
    bool Paint(const PaintSphere& sphere, const glm::mat4& model);

    // First crossing of segment a->b (world space) with the surface, from either side.
    std::optional<SurfaceHit> Raycast(glm::vec3 a, glm::vec3 b, const glm::mat4& model) const;

    // Paints `sphere`, moved to where the line first meets the surface; returns whether it hit.
    bool PaintAlongLine(const LineHitter& line, PaintSphere sphere, const glm::mat4& model);

private:
    struct Entry {
        glm::vec3 position; // object space
        uint32_t texel;     // y * width + x
        bool counted;       // false for the seam margin around UV islands
    };
    void Rasterise(const MeshData& mesh);
    void BuildGrid();

    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
    uint64_t m_version = 0;
    TexelRect m_dirty;
    ChannelCounter m_counter;

    std::vector<Entry> m_entries; // sorted by grid cell
    std::vector<uint32_t> m_cellStart;
    glm::vec3 m_gridOrigin{0};
    float m_cellSize = 1;
    glm::ivec3 m_gridDims{1};

    std::vector<glm::vec3> m_positions; // for ray casts
    std::vector<uint32_t> m_indices;
};

struct PaintTarget {
    PaintSurface* surface = nullptr;
    glm::mat4 model{1};
};

// Paints `sphere` on whichever target the line meets first; returns whether it met any.
bool PaintAlongLine(const LineHitter& line, const PaintSphere& sphere, std::span<const PaintTarget> targets);

} // namespace wag
