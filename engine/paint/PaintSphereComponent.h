#pragma once
// The painting sphere as a scene component (registered as "PaintSphere"): while enabled it paints
// every paintable it touches, each frame, at its object's position.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/Sprite.h"

namespace wag {

class PaintSphereComponent : public Component {
public:
    float m_Radius = 0.1f;
    Color m_Color = Color::White();
    float m_Opacity = 1;
    float m_Hardness = 1;
    BrushMapping m_Mapping = BrushMapping::Distance;
    AssetRef<Sprite> m_Brush; // grayscale (or alpha) shape of the brush; none: round

    float Radius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; }
    Color GetColor() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    // The brush shape from a picture: its brightness times its alpha. Null: round again.
    void SetBrushTexture(const std::shared_ptr<Sprite>& picture,
                         BrushMapping mapping = BrushMapping::SurfaceUv);

    // The brush as the painting code takes it, centred on `center`.
    PaintSphere Brush(glm::vec3 center) const;
    PaintSphere Brush() const { return Brush(GetTransform().Position()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const PaintBrush> BrushShape() const;
    mutable std::shared_ptr<const PaintBrush> m_shape;
    mutable bool m_shapeLoaded = false;
};

} // namespace wag
