/*
 * Lays text out at its on-screen pixel size and shows the resulting image as a single textured
 * quad. LayoutFor caches the layout under a Key of everything that shapes it, and drawing,
 * measuring and link lookup all go through it. Each new layout raises m_layoutCount, which tells
 * AppendQuads that the texture is out of date.
 */
#include "engine/ui/UiText.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Gl.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTree.h"

#include <cmath>

namespace wag {

UiText::UiText() {
    m_Color = Color(0.2f, 0.2f, 0.2f, 1);
}
UiText::~UiText() = default;

UiText::Key UiText::KeyFor(const UiNode& node) const {
    const glm::vec2 scale = node.frame.PixelScale();
    const glm::vec2 size = node.frame.Size();
    Key k;
    k.text = m_Text;
    // A 28 unit font at scale 1.5 is laid out at 42 pixels. Rounding to whole pixels also means
    // tiny scale changes can keep the same key.
    k.sizePx = std::max(1, int(std::lround(m_FontSize * scale.y)));
    k.widthPx = std::max(0, int(std::lround(size.x * scale.x)));
    k.heightPx = std::max(0, int(std::lround(size.y * scale.y)));
    // Colour is baked into the pixels (rich text colours runs); alpha is applied by the quad.
    k.color = m_Color.WithAlpha(1);
    k.h = m_HorizontalAlign;
    k.v = m_VerticalAlign;
    k.rich = m_RichText;
    k.bold = m_Bold;
    k.wrap = m_Wrap;
    k.lineSpacing = m_LineSpacing;
    return k;
}

const TextLayout& UiText::LayoutFor(const UiNode& node) {
    Key k = KeyFor(node);
    // Anything new that affects the layout must be added to Key, or changing it would leave the
    // old text on screen.
    if (m_haveLayout && k == m_key) return m_layout;
    FontParams font;
    font.size = k.sizePx;
    font.color = k.color;
    font.bold = k.bold;
    font.lineSpacing = k.lineSpacing;
    // A width of 0 stands for no wrapping, so a wrapped text in an empty box is given 1 instead.
    m_layout = LayoutText(k.text, font, k.wrap ? std::max(1, k.widthPx) : 0, {k.h, k.v}, k.rich,
                          std::max(1, k.heightPx));
    m_key = std::move(k);
    m_haveLayout = true;
    ++m_layoutCount;
    return m_layout;
}

// Reads m_layout, so LayoutFor must have run for the same node first. With a box from 0 to 200,
// scale 2 and an image 120 pixels wide, the width is 60 units: centred text starts at 70,
// right-aligned text at 140.
glm::vec4 UiText::ImageRect(const UiNode& node) const {
    const glm::vec4& r = node.frame.rect;
    const glm::vec2 scale = glm::max(node.frame.PixelScale(), glm::vec2(1e-6f));
    const float w = float(m_layout.image.width) / scale.x, h = float(m_layout.image.height) / scale.y;
    float x0 = r.x;
    // Unwrapped text keeps its own width and is placed by the alignment.
    if (m_HorizontalAlign == HAlign::Centre) x0 = (r.x + r.z - w) * 0.5f;
    if (m_HorizontalAlign == HAlign::Right) x0 = r.z - w;
    return {x0, r.w - h, x0 + w, r.w};
}

const TextLayout& UiText::Layout() {
    UiNode node;
    node.frame = RectTransform::FrameOf(Object());
    return LayoutFor(node);
}

// Wrapped text is measured at the element's current width, so the result changes with the box.
glm::vec2 UiText::PreferredSize() {
    UiNode node;
    node.frame = RectTransform::FrameOf(Object());
    const TextLayout& l = LayoutFor(node);
    return glm::vec2(l.contentSize) / glm::max(node.frame.PixelScale(), glm::vec2(1e-6f));
}

std::string UiText::LinkAt(glm::vec2 screenPx) {
    UiNode node;
    node.frame = RectTransform::FrameOf(Object());
    const TextLayout& l = LayoutFor(node);
    if (l.links.empty()) return {};
    const glm::vec4 img = ImageRect(node);
    const glm::vec2 local = node.frame.FromScreen(screenPx);
    const glm::vec2 scale = node.frame.PixelScale();
    // Converts to image pixels counted from the top-left corner, which flips y because local y
    // points up.
    return l.LinkAt({(local.x - img.x) * scale.x, (img.w - local.y) * scale.y});
}

void UiText::AppendQuads(const UiNode& node, std::vector<UiQuad>& out) {
    if (m_Text.empty() || node.alpha * m_Color.a <= 0) return;
    const TextLayout& l = LayoutFor(node);
    if (!l.ok || l.image.Empty() || !gl::Loaded()) return;
    if (m_textureLayout != m_layoutCount || !m_texture) {
        // An image of the same size is written into the existing texture; a different size needs a
        // new one.
        if (m_texture && m_texture->Width() == l.image.width && m_texture->Height() == l.image.height)
            m_texture->Update(l.image);
        else
            m_texture = Texture::FromImage(l.image);
        m_textureLayout = m_layoutCount;
    }
    if (!m_texture) return;
    UiNode placed = node;
    placed.frame.rect = ImageRect(node);
    // White keeps the baked colours unchanged. Only the label's own alpha goes in here, as QuadFor
    // multiplies by the node's alpha.
    out.push_back(QuadFor(placed, Color::White().WithAlpha(m_Color.a), m_texture.get()));
}

} // namespace wag
