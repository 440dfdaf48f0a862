/*
 * Loads the mesh and copies the materials the first time either is needed, then turns them into
 * one draw item per material each time draws are collected. From that first use on, the cached
 * mesh and the material copies are what is drawn, so later edits to the fields they came from have
 * no effect. Enabling and disabling puts the component into and out of the engine's drawable list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/GpuMesh.h"

#include <algorithm>

namespace wag {

std::shared_ptr<MeshAsset> MeshRenderer::MeshShared() {
    if (!m_mesh && !m_meshTried) {
        // Set before loading, so a mesh that cannot be loaded is tried once and not again on every
        // draw.
        m_meshTried = true;
        PrimitiveSize size;
        size.size = m_Size;
        size.radius = m_Radius;
        size.height = m_Height;
        size.tubeRadius = m_TubeRadius;
        size.segments = m_Segments;
        m_mesh = LoadMeshAsset(m_Mesh, size);
    }
    return m_mesh;
}

const MeshData* MeshRenderer::Mesh() {
    auto m = MeshShared();
    // The pointer is borrowed from the cached asset; do not hold it across SetMesh, which drops
    // this renderer's reference.
    return m ? &m->Data() : nullptr;
}

void MeshRenderer::SetMesh(MeshData mesh) {
    // Never write into a shared primitive: this renderer gets a mesh of its own.
    m_mesh = std::make_shared<MeshAsset>(std::move(mesh), "runtime");
    m_meshTried = true;
}

std::vector<Material>& MeshRenderer::Materials() {
    if (!m_instanced) {
        m_instanced = true;
        for (const auto& ref : m_Materials)
            if (auto m = ref.Get()) m_instances.push_back(*m);
        // Keeps the list non-empty, which FirstMaterial relies on when it calls front().
        if (m_instances.empty()) m_instances.emplace_back();
    }
    return m_instances;
}

void MeshRenderer::SetMaterials(std::vector<Material> materials) {
    m_instances = std::move(materials);
    if (m_instances.empty()) m_instances.emplace_back();
    m_instanced = true;
}

void MeshRenderer::CollectDraws(std::vector<DrawItem>& out) {
    auto mesh = MeshShared();
    const GpuMesh* gpu = mesh ? mesh->Gpu() : nullptr;
    if (!gpu || gpu->SubMeshCount() == 0) return;
    const glm::mat4& model = GetTransform().LocalToWorld();
    const Texture* mask = m_mask ? m_mask->GpuTexture() : nullptr;
    // Coarser copies only for a shared primitive as loaded: a painted one keeps its exact uv layout.
    const MeshDetail* detail = m_mask ? nullptr : mesh->Detail();
    const auto& mats = Materials();
    for (size_t k = 0; k < mats.size(); ++k) {
        DrawItem item;
        item.mesh = gpu;
        // With 2 sub-meshes, material 2 gives min(2, 1) = 1. The early return above keeps the
        // subtraction from wrapping at zero.
        item.subMesh = std::min(k, gpu->SubMeshCount() - 1);
        item.material = mats[k].Params();
        item.material.mask = mask;
        item.model = model;
        item.sortOrder = m_SortOrder;
        item.detail = detail;
        out.push_back(item);
    }
}

void MeshRenderer::OnEnable() {
    // The cast lets the template deduce one type from both the list and the item.
    RenderRegistry::Add(GetEngine().Service<RenderRegistry>().drawables, static_cast<WorldDrawable*>(this));
}
void MeshRenderer::OnDisable() {
    RenderRegistry::Remove(GetEngine().Service<RenderRegistry>().drawables,
                           static_cast<WorldDrawable*>(this));
}

} // namespace wag
