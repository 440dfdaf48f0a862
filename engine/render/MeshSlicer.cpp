/*
 * Cuts a renderer's mesh in two along a world plane. The plane is moved into object space and the
 * mesh is cut there; the positive piece goes to a newly created object, the negative one replaces
 * the original's mesh. The scene is touched only after the cut has succeeded, so a missing mesh, a
 * near-zero normal or a plane that misses returns early with cut still false.
 */
#include "engine/render/MeshSlicer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/geom/MeshCut.h"
#include "engine/render/MeshRenderer.h"

namespace wag {

namespace {

// The source's materials per sub-mesh, then the cap.
std::vector<Material> PieceMaterials(const std::vector<Material>& source, uint32_t capSubMesh,
                                     const Material& cap) {
    std::vector<Material> out;
    // Written out for each sub-mesh so that the cap lands exactly at index capSubMesh: one source
    // material m and capSubMesh 2 give {m, m, cap}.
    for (uint32_t i = 0; i < capSubMesh; ++i)
        out.push_back(source[std::min<size_t>(i, source.size() - 1)]);
    out.push_back(cap);
    return out;
}

} // namespace

SliceResult SliceMesh(MeshRenderer& renderer, glm::vec3 planePoint, glm::vec3 planeNormal,
                      const Material& capMaterial) {
    SliceResult result;
    SceneObject& object = renderer.Object();
    result.kept = &object;
    const MeshData* mesh = renderer.Mesh();
    if (!mesh || glm::length(planeNormal) < 1e-8f) return result;

    // The plane in object space: normals go through the transpose of the local-to-world matrix.
    const Transform& t = object.GetTransform();
    const glm::vec3 localPoint = t.InverseTransformPoint(planePoint);
    // A scale of 2 along x turns the normal (1, 1, 0) into (2, 1, 0), so it is normalized again
    // before the cut.
    const glm::vec3 localNormal = glm::transpose(glm::mat3(t.LocalToWorld())) * planeNormal;
    CutResult pieces = CutMesh(*mesh, localPoint, glm::normalize(localNormal));
    if (!pieces.cut) return result;

    const std::vector<Material> source = renderer.Materials();
    const std::vector<Material> materials = PieceMaterials(source, pieces.capSubMesh, capMaterial);

    SceneObject* parent = object.Parent();
    Engine& engine = object.GetEngine();
    SceneObject* off = parent || !object.GetScene()
                           ? engine.CreateObject(object.Name() + " (cut)", parent)
                           : engine.CreateObjectIn(*object.GetScene(), object.Name() + " (cut)");
    off->SetLayer(object.Layer());
    off->SetTag(object.Tag());
    // Copying the local pose is enough because the new object gets the same parent, or has none
    // just like the original.
    off->GetTransform().SetLocalPosition(t.LocalPosition());
    off->GetTransform().SetLocalRotation(t.LocalRotation());
    off->GetTransform().SetLocalScale(t.LocalScale());
    auto* offRenderer = off->AddComponent<MeshRenderer>();
    offRenderer->m_SortOrder = renderer.m_SortOrder;
    offRenderer->SetMesh(std::move(pieces.positive));
    offRenderer->SetMaterials(materials);
    offRenderer->SetMask(renderer.Mask());

    // Comes last because it replaces the asset that `mesh` points into.
    renderer.SetMesh(std::move(pieces.negative));
    renderer.SetMaterials(materials);
    result.cutOff = off;
    result.cut = true;
    return result;
}

} // namespace wag
