/*
 * Builds the PaintSphere that the painting code takes from the component's fields, its transform
 * and a grayscale shape made from a picture. The shape is converted once and cached, then shared
 * by each brush handed out, and the component is registered with PaintWorld while enabled.
 */
#include "engine/paint/PaintSphereComponent.h"

#include "engine/core/Engine.h"
#include "engine/paint/PaintWorld.h"

namespace wag {

namespace {
std::shared_ptr<const PaintBrush> ToBrush(const Sprite& picture) {
    auto brush = std::make_shared<PaintBrush>();
    const Image& img = picture.GetImage();
    brush->width = img.width;
    brush->height = img.height;
    brush->values.resize(size_t(img.width) * size_t(img.height));
    // Brushes keep V = 0 in row 0; pictures keep the top row first.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const glm::u8vec4 c = img.At(x, img.height - 1 - y);
            const float lum = (float(c.r) + float(c.g) + float(c.b)) / 3.0f;
            // Mean of the three colours times alpha, rounded by the added 0.5: grey 200 at alpha
            // 128 gives 100. A fully transparent pixel therefore paints nothing, whatever its
            // colour.
            brush->values[size_t(y) * size_t(img.width) + size_t(x)] =
                uint8_t(lum * float(c.a) / 255.0f + 0.5f);
        }
    return brush;
}
} // namespace

void PaintSphereComponent::SetBrushTexture(const std::shared_ptr<Sprite>& picture, BrushMapping mapping) {
    m_shape = picture && !picture->GetImage().Empty() ? ToBrush(*picture) : nullptr;
    // Marks the shape as settled even when it is null, so BrushShape does not load m_Brush over
    // the caller's choice.
    m_shapeLoaded = true;
    m_Mapping = mapping;
}

std::shared_ptr<const PaintBrush> PaintSphereComponent::BrushShape() const {
    if (!m_shapeLoaded) {
        // Set before the picture is looked at, so m_Brush is read at most once: a missing or empty
        // picture leaves the brush round, and later changes to m_Brush need SetBrushTexture to
        // take effect.
        m_shapeLoaded = true;
        if (auto picture = m_Brush.Get(); picture && !picture->GetImage().Empty())
            m_shape = ToBrush(*picture);
    }
    return m_shape;
}

PaintSphere PaintSphereComponent::Brush(glm::vec3 center) const {
    PaintSphere s;
    s.center = center;
    s.radius = m_Radius;
    s.color = m_Color.Vec();
    s.opacity = m_Opacity;
    s.hardness = m_Hardness;
    s.brush = BrushShape();
    s.mapping = m_Mapping;
    // The projected image turns with the object, because its axes come from the transform.
    s.right = GetTransform().Right();
    s.up = GetTransform().Up();
    return s;
}

void PaintSphereComponent::OnEnable() {
    GetEngine().Service<PaintWorld>().Add(this);
}
void PaintSphereComponent::OnDisable() {
    GetEngine().Service<PaintWorld>().Remove(this);
}

} // namespace wag
