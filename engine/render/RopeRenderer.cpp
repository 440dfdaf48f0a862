/*
 * Simulates a rope and turns it into a world-space tube mesh once per frame. Creation builds the
 * rope and its first tube; each frame then moves the ends, steps the simulation and rebuilds the
 * tube, which the draw pass picks up. Enabling and disabling only add and remove the object from
 * the list of drawables.
 */
#include "engine/render/RopeRenderer.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshAsset.h"

namespace wag {

glm::vec3 RopeRenderer::AnchorPosition() const {
    SceneObject* a = m_Anchor.Get();
    return (a ? a->GetTransform() : GetTransform()).Position();
}

void RopeRenderer::OnCreate() {
    const glm::vec3 anchor = AnchorPosition();
    SceneObject* end = m_End.Get();
    const float hang = m_RestLength > 0 ? m_RestLength : 1.0f;
    const glm::vec3 endPos = end ? end->GetTransform().Position() : anchor - glm::vec3(0, hang, 0);
    m_rope.emplace(anchor, endPos, std::max(1, m_Segments), m_RestLength);
    m_rope->PinEnd(m_PinEnd && end);
    // The mesh has to exist before Rebuild, which dereferences both it and the rope without
    // checking.
    m_tube = std::make_shared<MeshAsset>(MeshData{}, "rope");
    Rebuild();
}

void RopeRenderer::SetLengthCursor(float length) {
    if (m_rope) m_rope->SetLengthCursor(length);
    m_RestLength = length;
}

void RopeRenderer::OnFrame() {
    if (!m_rope) return;
    m_rope->SetAnchor(AnchorPosition());
    if (SceneObject* end = m_End.Get(); end && m_rope->EndPinned())
        m_rope->SetEnd(end->GetTransform().Position());
    const double dt = Time::Delta();
    // With no time passed the step is skipped, but the moved ends still reach the tube.
    if (dt > 0) m_rope->Step(float(dt));
    Rebuild();
}

void RopeRenderer::Rebuild() {
    m_tube->SetData(m_rope->BuildTube(m_Radius, std::max(3, m_Sides)));
}

const MeshData* RopeRenderer::TubeMesh() const {
    return m_tube ? &m_tube->Data() : nullptr;
}

void RopeRenderer::CollectDraws(std::vector<DrawItem>& out) {
    if (!m_tube) return;
    const GpuMesh* gpu = m_tube->Gpu();
    if (!gpu) return;
    if (!m_material) {
        // Copied once, at the first draw with a GPU mesh; assigning m_Material later does not
        // change this copy.
        auto m = m_Material.Get();
        m_material = m ? *m : Material{};
    }
    DrawItem item;
    item.mesh = gpu;
    item.material = m_material->Params();
    item.model = glm::mat4(1); // the tube is built in world space
    out.push_back(item);
}

void RopeRenderer::OnEnable() {
    RenderRegistry::Add(GetEngine().Service<RenderRegistry>().drawables, static_cast<WorldDrawable*>(this));
}
void RopeRenderer::OnDisable() {
    RenderRegistry::Remove(GetEngine().Service<RenderRegistry>().drawables,
                           static_cast<WorldDrawable*>(this));
}

} // namespace wag
