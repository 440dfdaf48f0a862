#pragma once
// A CPU mesh shared by renderers, uploaded to the GPU on first draw (and again after it changes).
// Primitives are made by name; anything else is an OBJ file by resource path. Round primitives also
// carry a detail source: coarser copies drawn where they show small (Data() stays the full mesh).
#include "engine/geom/MeshData.h"
#include "engine/render/GpuUpload.h"
#include "engine/render/MeshDetail.h"

#include <memory>
#include <string>

namespace wag {

class GpuMesh;

class MeshAsset {
public:
    explicit MeshAsset(MeshData data, std::string name = {}, std::unique_ptr<MeshDetail> detail = {});
    ~MeshAsset();
    MeshAsset(const MeshAsset&) = delete;
    MeshAsset& operator=(const MeshAsset&) = delete;

    const MeshData& Data() const { return m_data; }
    const std::string& Name() const { return m_name; }
    void SetData(MeshData data);
    uint64_t Version() const { return m_version; }
    // Null without a GL context or for an empty mesh.
    const GpuMesh* Gpu() const;
    // Coarser copies for drawing; null for meshes that are not round primitives, and after SetData.
    const MeshDetail* Detail() const { return m_detail.get(); }

private:
    MeshData m_data;
    std::string m_name;
    uint64_t m_version = 1;
    mutable GpuUpload<GpuMesh> m_gpu;
    std::unique_ptr<MeshDetail> m_detail;
};

// Sizes of generated primitives. Which fields a shape reads:
//   box: size; sphere: radius; capsule, cylinder, cone: radius, height; plane: size.x, size.z;
//   quad: size.x, size.y; torus: radius (to the tube's middle), tubeRadius.
struct PrimitiveSize {
    glm::vec3 size{1};
    float radius = 0.5f;
    float height = 2;
    float tubeRadius = 0.15f;
    int segments = 24;
};

// "box", "sphere", "capsule", "cylinder", "cone", "plane", "quad", "torus"; false for other names.
bool IsPrimitiveName(const std::string& name);
// A primitive (shared per name and size) or an OBJ mesh by resource path (shared while in use).
// None with an error logged when the file is missing or bad.
std::shared_ptr<MeshAsset> LoadMeshAsset(const std::string& nameOrPath, const PrimitiveSize& size = {});

} // namespace wag
