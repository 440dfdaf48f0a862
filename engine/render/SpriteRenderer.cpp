/*
 * Turns a sprite into one DrawItem. OnEnable and OnDisable put the component into RenderRegistry's
 * drawables and take it out, and CollectDraws combines sprite, transform and a shared quad.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshAsset.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wag {

std::shared_ptr<Sprite> SpriteRenderer::GetSprite() {
    // A flag rather than a null test marks the lookup as done, so a missing sprite is not looked
    // up again each frame and SetSprite(nullptr) stays null.
    if (!m_spriteSet) {
        m_spriteSet = true;
        m_sprite = m_Sprite.Get();
    }
    return m_sprite;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite = std::move(sprite);
    m_spriteSet = true;
}

void SpriteRenderer::CollectDraws(std::vector<DrawItem>& out) {
    auto sprite = GetSprite();
    if (!sprite || sprite->GetImage().Empty()) return;
    if (!m_quad) {
        // One unit quad shared by every sprite renderer; the size goes into the model matrix.
        static std::weak_ptr<MeshAsset> shared;
        // The renderers own the quad and the static pointer only watches it, so the mesh goes when
        // its last owner does.
        m_quad = shared.lock();
        if (!m_quad) shared = m_quad = std::make_shared<MeshAsset>(MakeSpriteQuad(), "sprite quad");
    }
    const GpuMesh* gpu = m_quad->Gpu();
    if (!gpu) return;
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    DrawItem item;
    item.mesh = gpu;
    // A 200 x 100 pixel sprite at 100 pixels per unit scales the quad by 2 and 1.
    item.model = glm::scale(GetTransform().LocalToWorld(),
                            {float(sprite->Width()) / ppu, float(sprite->Height()) / ppu, 1});
    item.material.color = m_Color;
    item.material.texture = sprite->GpuTexture();
    item.material.transparent = true;
    item.material.lit = false;
    item.material.doubleSided = true;
    item.material.specular = 0;
    item.sortOrder = m_SortOrder;
    out.push_back(item);
}

void SpriteRenderer::OnEnable() {
    RenderRegistry::Add(GetEngine().Service<RenderRegistry>().drawables, static_cast<WorldDrawable*>(this));
}
void SpriteRenderer::OnDisable() {
    RenderRegistry::Remove(GetEngine().Service<RenderRegistry>().drawables,
                           static_cast<WorldDrawable*>(this));
}

} // namespace wag
