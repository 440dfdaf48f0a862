#pragma once
// A picture in the world: a quad in its object's XY plane, facing -Z (a camera looking along +Z sees
// it), sized by the sprite's pixels / pixelsPerUnit, alpha-blended, unlit, seen from both sides.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace wag {

class MeshAsset;

class SpriteRenderer : public Component, public WorldDrawable {
public:
    AssetRef<Sprite> m_Sprite;
    Color m_Color = Color::White();
    int m_SortOrder = 0;

    std::shared_ptr<Sprite> GetSprite();
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color GetColor() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }

    SceneObject& DrawableObject() const override { return Object(); }
    void CollectDraws(std::vector<DrawItem>& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Sprite> m_sprite;
    bool m_spriteSet = false;
    std::shared_ptr<MeshAsset> m_quad;
};

} // namespace wag
