#include "engine/render/MeshAsset.h"

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/geom/MeshFile.h"
#include "engine/geom/Primitives.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"
#include "engine/resources/Resources.h"

#include <sstream>

namespace wag {

MeshAsset::MeshAsset(MeshData data, std::string name) : m_data(std::move(data)), m_name(std::move(name)) {}

MeshAsset::~MeshAsset() = default;

void MeshAsset::SetData(MeshData data) {
    m_data = std::move(data);
    ++m_version;
    m_gpu.MarkDirty();
}

const GpuMesh* MeshAsset::Gpu() const {
    if (m_data.Empty() || !gl::Loaded()) return nullptr;
    return m_gpu.Get(m_data, [](const MeshData& d) { return GpuMesh::Create(d); });
}

bool IsPrimitiveName(const std::string& name) {
    for (const char* p : {"box", "sphere", "capsule", "cylinder", "cone", "plane", "quad", "torus"})
        if (name == p) return true;
    return false;
}

namespace {

MeshData MakePrimitive(const std::string& name, const PrimitiveSize& s) {
    const int seg = std::max(3, s.segments);
    if (name == "box") return MakeBox(s.size);
    if (name == "sphere") return MakeSphere(s.radius, seg, std::max(2, seg * 2 / 3));
    if (name == "capsule") return MakeCapsule(s.radius, std::max(s.height, 2 * s.radius), seg);
    if (name == "cylinder") return MakeCylinder(s.radius, s.height, seg);
    if (name == "cone") return MakeCone(s.radius, s.height, seg);
    if (name == "plane") return MakePlane({s.size.x, s.size.z});
    if (name == "quad") return MakeQuad({s.size.x, s.size.y});
    return MakeTorus(s.radius, s.tubeRadius, seg + seg / 3, std::max(3, seg * 2 / 3));
}

std::string Key(const std::string& name, const PrimitiveSize& s) {
    std::ostringstream k;
    k << name << ' ' << s.size.x << ' ' << s.size.y << ' ' << s.size.z << ' ' << s.radius << ' ' << s.height
      << ' ' << s.tubeRadius << ' ' << s.segments;
    return k.str();
}

} // namespace

std::shared_ptr<MeshAsset> LoadMeshAsset(const std::string& nameOrPath, const PrimitiveSize& size) {
    static AssetCache<MeshAsset> cache;
    const bool primitive = IsPrimitiveName(nameOrPath);
    return cache.Get(primitive ? Key(nameOrPath, size) : nameOrPath, [&]() -> std::shared_ptr<MeshAsset> {
        if (primitive) return std::make_shared<MeshAsset>(MakePrimitive(nameOrPath, size), nameOrPath);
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
