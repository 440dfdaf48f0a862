/*
 * Makes meshes from primitive names or OBJ files and gives out their GPU copies when asked, so
 * loading needs no GL context. LoadMeshAsset keeps both kinds in one cache. A round primitive also
 * gets a PrimitiveDetail, which runs MakePrimitive again with fewer segments for each coarser
 * copy.
 */
#include "engine/render/MeshAsset.h"

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/geom/MeshFile.h"
#include "engine/geom/Primitives.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace wag {

MeshAsset::MeshAsset(MeshData data, std::string name, std::unique_ptr<MeshDetail> detail)
    : m_data(std::move(data)), m_name(std::move(name)), m_detail(std::move(detail)) {}

// Defined here because the header only declares GpuMesh, and std::unique_ptr needs the full type
// to delete it.
MeshAsset::~MeshAsset() = default;

// Only marks the GPU copy as stale, so several changes between draws cost one upload. Pointers got
// from Detail() are dead after this call.
void MeshAsset::SetData(MeshData data) {
    m_data = std::move(data);
    m_detail.reset(); // its copies were made from the old shape
    ++m_version;
    m_gpu.MarkDirty();
}

const GpuMesh* MeshAsset::Gpu() const {
    // Returning before Get keeps the dirty mark, so a change made without GL is still uploaded
    // later.
    if (m_data.Empty() || !gl::Loaded()) return nullptr;
    return m_gpu.Get(m_data, [](const MeshData& d) { return GpuMesh::Create(d); });
}

bool IsPrimitiveName(const std::string& name) {
    for (const char* p : {"box", "sphere", "capsule", "cylinder", "cone", "plane", "quad", "torus"})
        if (name == p) return true;
    return false;
}

namespace {

// Builds the shape from its name; a name that matches nothing above the last line becomes a torus,
// so callers check the name first. With 24 segments a sphere gets 24 by 16, and a torus 32 around
// the ring and 16 around the tube.
MeshData MakePrimitive(const std::string& name, const PrimitiveSize& s) {
    const int seg = std::max(3, s.segments);
    if (name == "box") return MakeBox(s.size);
    if (name == "sphere") return MakeSphere(s.radius, seg, std::max(2, seg * 2 / 3));
    // A capsule is never shorter than its two round ends: radius 0.5 with height 0.4 gets height
    // 1.
    if (name == "capsule") return MakeCapsule(s.radius, std::max(s.height, 2 * s.radius), seg);
    if (name == "cylinder") return MakeCylinder(s.radius, s.height, seg);
    if (name == "cone") return MakeCone(s.radius, s.height, seg);
    if (name == "plane") return MakePlane({s.size.x, s.size.z});
    if (name == "quad") return MakeQuad({s.size.x, s.size.y});
    return MakeTorus(s.radius, s.tubeRadius, seg + seg / 3, std::max(3, seg * 2 / 3));
}

// Coarser copies of a round primitive, made on first use with the same call and fewer segments.
class PrimitiveDetail : public MeshDetail {
public:
    // m_radius is worked out from m_name, not from the moved-from parameter, so m_name must stay
    // declared before it.
    PrimitiveDetail(std::string name, const PrimitiveSize& size, const MeshData& full)
        : m_name(std::move(name)), m_size(size), m_radius(RoundRadius(m_name, size)) {
        for (const glm::vec3& p : full.positions)
            m_bound = std::max(m_bound, glm::length(p));
    }

    int FullSegments() const override { return std::max(3, m_size.segments); }
    float Radius() const override { return m_radius; }
    float BoundRadius() const override { return m_bound; }
    const GpuMesh* AtSegments(int segments) const override {
        if (!gl::Loaded()) return nullptr;
        // One copy is kept per segment count. Adding to a std::map does not move its other
        // entries, so meshes given out earlier stay valid.
        auto [it, made] = m_copies.try_emplace(segments);
        Copy& copy = it->second;
        if (made) {
            PrimitiveSize s = m_size;
            s.segments = segments;
            copy.data = MakePrimitive(m_name, s);
        }
        return copy.gpu.Get(copy.data, [](const MeshData& d) { return GpuMesh::Create(d); });
    }

private:
    // The radius the segments go around. A torus has two circles: its ring gets a third more
    // segments than asked and its tube a third fewer, so the tube counts for 2.25 its radius.
    static float RoundRadius(const std::string& name, const PrimitiveSize& s) {
        // Outline error grows about with the inverse square of the segment count, so two thirds of
        // the segments err (3/2)^2 = 2.25 times as much. Radius 0.5 with tube 0.15 gives max(0.65,
        // 0.3375) = 0.65.
        if (name == "torus") return std::max(s.radius + s.tubeRadius, 2.25f * s.tubeRadius);
        return s.radius;
    }

    struct Copy {
        MeshData data;
        GpuUpload<GpuMesh> gpu;
    };
    std::string m_name;
    PrimitiveSize m_size;
    float m_radius;
    float m_bound = 0;
    mutable std::map<int, Copy> m_copies;
};

// The other primitives ignore the segment count, so they have nothing to make coarser.
bool IsRound(const std::string& name) {
    for (const char* p : {"sphere", "capsule", "cylinder", "cone", "torus"})
        if (name == p) return true;
    return false;
}

// Every size field goes in, even those the shape ignores: two spheres that differ only in height
// are two assets. The spaces keep neighbouring numbers from running together.
std::string Key(const std::string& name, const PrimitiveSize& s) {
    std::ostringstream k;
    k << name << ' ' << s.size.x << ' ' << s.size.y << ' ' << s.size.z << ' ' << s.radius << ' ' << s.height
      << ' ' << s.tubeRadius << ' ' << s.segments;
    return k.str();
}

} // namespace

std::shared_ptr<MeshAsset> LoadMeshAsset(const std::string& nameOrPath, const PrimitiveSize& size) {
    static AssetCache<MeshAsset> cache;
    // Primitive names come before files, so a resource called just "box" cannot be reached by that
    // name.
    const bool primitive = IsPrimitiveName(nameOrPath);
    return cache.Get(primitive ? Key(nameOrPath, size) : nameOrPath, [&]() -> std::shared_ptr<MeshAsset> {
        if (primitive) {
            MeshData data = MakePrimitive(nameOrPath, size);
            std::unique_ptr<MeshDetail> detail;
            // Must come before `data` is moved away below, since the constructor reads its
            // positions.
            if (IsRound(nameOrPath)) detail = std::make_unique<PrimitiveDetail>(nameOrPath, size, data);
            return std::make_shared<MeshAsset>(std::move(data), nameOrPath, std::move(detail));
        }
        const auto file = Resources::FindWithAny(nameOrPath, ".obj");
        if (!file) {
            Log::Error("mesh not found " + nameOrPath);
            return nullptr;
        }
        MeshLoadResult r = LoadObjMeshFile(file->string());
        if (!r.Ok()) return nullptr; // already logged
        return std::make_shared<MeshAsset>(std::move(r.mesh), nameOrPath);
    });
}

} // namespace wag
