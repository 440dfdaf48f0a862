#pragma once
// Makes the mesh of the MeshRenderer on the same object paintable: a PaintSurface over its UVs whose
// mask the renderer lays over its materials. The mask is copied for upload only in frames it changed.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/paint/PaintSurface.h"

#include <memory>

namespace wag {

class MeshRenderer;
class Sprite;

class PaintableMesh : public Component {
public:
    int m_Width = 256;
    int m_Height = 256;
    Color m_InitialColor = Color::Clear();
    float m_CountThreshold = 0.5f; // a channel counts as set above this share of full

    // Null until created, or when the object has no MeshRenderer with a mesh.
    PaintSurface* Surface() { return m_surface.get(); }
    const PaintSurface* Surface() const { return m_surface.get(); }
    glm::mat4 Model() const { return GetTransform().LocalToWorld(); }
    // Refills the mask with `color` (the starting state).
    void ResetPaint(const Color& color);
    // Copies the mask for the GPU when it changed since the last call (the paint world calls it).
    void SyncMask();
    const std::shared_ptr<Sprite>& Mask() const { return m_mask; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<PaintSurface> m_surface;
    std::shared_ptr<Sprite> m_mask;
    uint64_t m_syncedVersion = ~uint64_t(0);
};

} // namespace wag
