#pragma once
// Draws a mesh with its materials. The mesh is a primitive by name ("box", "sphere", "capsule",
// "cylinder", "cone", "plane", "quad", "torus", sized by the fields below) or an OBJ resource path;
// SetMesh replaces it with a mesh made at run time (cut pieces). Material k is drawn over sub-mesh k
// (the last sub-mesh when there are more materials than sub-meshes), in order.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/RenderRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace wag {

class MeshRenderer : public Component, public WorldDrawable {
public:
    std::string m_Mesh = "box";
    glm::vec3 m_Size{1};   // box; plane (x, z); quad (x, y)
    float m_Radius = 0.5f; // sphere, capsule, cylinder, cone; torus to the tube's middle
    float m_Height = 2;    // capsule (whole), cylinder, cone
    float m_TubeRadius = 0.15f;
    int m_Segments = 24;
    std::vector<AssetRef<Material>> m_Materials;
    int m_SortOrder = 0;

    // The mesh drawn (loading it on first use); null when it cannot be loaded.
    const MeshData* Mesh();
    std::shared_ptr<MeshAsset> MeshShared();
    // Draws `mesh` from now on instead of m_Mesh (this renderer only).
    void SetMesh(MeshData mesh);
    // This renderer's own copies of its materials (made on first use from m_Materials; one plain
    // white material when there are none).
    std::vector<Material>& Materials();
    Material& FirstMaterial() { return Materials().front(); }
    void SetMaterials(std::vector<Material> materials);
    // Colour of the first material instance (what colour and alpha tweens drive).
    Color GetColor() { return FirstMaterial().color; }
    void SetColor(const Color& c) { FirstMaterial().color = c; }
    // A paint mask laid over every material (see MaterialParams::mask); null for none.
    void SetMask(std::shared_ptr<Sprite> mask) { m_mask = std::move(mask); }
    const std::shared_ptr<Sprite>& Mask() const { return m_mask; }

    SceneObject& DrawableObject() const override { return Object(); }
    void CollectDraws(std::vector<DrawItem>& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<MeshAsset> m_mesh;
    bool m_meshTried = false;
    std::vector<Material> m_instances;
    bool m_instanced = false;
    std::shared_ptr<Sprite> m_mask;
};

} // namespace wag
