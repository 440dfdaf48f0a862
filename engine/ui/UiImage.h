#pragma once
// A picture (a sprite by resource path) or, without one, a flat colour, stretched over the
// element's rectangle and tinted by m_Color. With a border the sprite is cut into nine: the corners
// keep their size (one sprite pixel a design unit), the edges stretch along and the middle both
// ways, so a rounded panel or button takes any size without squashing its corners.
#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"

namespace wag {

class UiImage : public UiGraphic {
public:
    AssetRef<Sprite> m_Sprite;
    // Left, bottom, right, top, in sprite pixels; all zero draws the sprite whole.
    glm::vec4 m_Border{0};

    void SetSprite(AssetRef<Sprite> sprite) { m_Sprite = std::move(sprite); }
    // A sprite made by code (generated pictures, icons from a sheet); wins over m_Sprite.
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Override = std::move(sprite); }
    std::shared_ptr<Sprite> CurrentSprite() const { return m_Override ? m_Override : m_Sprite.Get(); }
    // Sizes the rectangle to the sprite's pixels, one design unit each.
    void SetNativeSize();

    void AppendQuads(const UiNode& node, std::vector<UiQuad>& out) override;

private:
    void AppendSliced(const UiNode& node, const Sprite& sprite, const Texture* texture,
                      std::vector<UiQuad>& out);

    std::shared_ptr<Sprite> m_Override;
};

// Builds the screen quad of a frame's rectangle (shared by images and texts).
UiQuad QuadFor(const UiNode& node, const Color& color, const Texture* texture);

} // namespace wag
