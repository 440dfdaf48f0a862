/*
 * Ties a paint surface to the mask picture its renderer shows. Creation builds both from the mesh,
 * enabling puts the component in the paint world's list, and syncing carries changed texels from
 * surface to picture.
 */
#include "engine/paint/PaintableMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/paint/PaintWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"

#include <cstring>

namespace wag {

void PaintableMesh::OnCreate() {
    auto* renderer = GetComponent<MeshRenderer>();
    const MeshData* mesh = renderer ? renderer->Mesh() : nullptr;
    // Without a mesh m_surface stays null, which the other methods and the paint world check for.
    if (!mesh) {
        Log::Error("PaintableMesh on " + Name() + ": needs a MeshRenderer with a mesh on the same object");
        return;
    }
    m_surface =
        std::make_unique<PaintSurface>(*mesh, m_Width, m_Height, m_InitialColor.Vec(), m_CountThreshold);
    m_mask = std::make_shared<Sprite>(Image(m_surface->Width(), m_surface->Height()));
    renderer->SetMask(m_mask);
    // m_syncedVersion starts at the largest 64-bit value, so this first call copies the initial
    // colour instead of seeing nothing new.
    SyncMask();
}

void PaintableMesh::OnEnable() {
    GetEngine().Service<PaintWorld>().Add(this);
}
void PaintableMesh::OnDisable() {
    GetEngine().Service<PaintWorld>().Remove(this);
}

void PaintableMesh::ResetPaint(const Color& color) {
    if (m_surface) m_surface->Fill(color.Vec());
}

void PaintableMesh::SyncMask() {
    if (!m_surface || m_surface->Version() == m_syncedVersion) return;
    m_syncedVersion = m_surface->Version();
    // The surface keeps V = 0 in row 0; pictures keep the top row first: flip while copying.
    const auto& src = m_surface->Pixels();
    // With a height of 256, surface row 0 lands in picture row 255 and row 255 in row 0.
    Image img(m_surface->Width(), m_surface->Height());
    const size_t row = size_t(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.pixels[size_t(img.height - 1 - y) * row], &src[size_t(y) * row], row);
    m_mask->SetPixels(img.pixels.data());
}

} // namespace wag
