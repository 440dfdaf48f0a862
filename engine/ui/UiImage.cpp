/*
 * Turns an image into screen quads: one for the whole element, or up to nine when a border is set
 * and the sprite has a size. AppendQuads makes that choice after dropping hidden mask graphics and
 * fully transparent images. QuadFor builds the single quad and also serves texts.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace wag {

UiQuad QuadFor(const UiNode& node, const Color& color, const Texture* texture) {
    const UiFrame& f = node.frame;
    UiQuad q;
    // Local y is up, so the top-left corner is (xMin, yMax).
    q.corners[0] = f.ToScreen({f.rect.x, f.rect.w});
    // The corners run top-left, top-right, bottom-right, bottom-left; AppendSliced fills them in
    // the same order.
    q.corners[1] = f.ToScreen({f.rect.z, f.rect.w});
    q.corners[2] = f.ToScreen({f.rect.z, f.rect.y});
    q.corners[3] = f.ToScreen({f.rect.x, f.rect.y});
    q.texture = texture;
    q.color = color.WithAlpha(color.a * node.alpha);
    q.clip = node.clip;
    return q;
}

void UiImage::SetNativeSize() {
    auto sprite = CurrentSprite();
    auto* rt = GetComponent<RectTransform>();
    if (!sprite || !rt) return;
    rt->m_SizeDelta = glm::vec2(float(sprite->Width()), float(sprite->Height()));
    // Anchors that meet in one point leave nothing to stretch with the parent, so the size delta
    // alone sets the size.
    rt->m_AnchorMax = rt->m_AnchorMin;
}

void UiImage::AppendQuads(const UiNode& node, std::vector<UiQuad>& out) {
    // Only the picture is left out: the mask still clips its children, because the tree walk does
    // not look at this flag.
    if (auto* m = GetComponent<Mask>(); m && m->Enabled() && !m->m_ShowMaskGraphic) return;
    const Texture* texture = nullptr;
    if (auto sprite = CurrentSprite()) texture = sprite->GpuTexture();
    if (node.alpha * m_Color.a <= 0) return;
    auto sprite = CurrentSprite();
    // The size checks matter because slicing divides by the sprite's width and height.
    if (sprite && m_Border != glm::vec4(0) && sprite->Width() > 0 && sprite->Height() > 0)
        return AppendSliced(node, *sprite, texture, out);
    out.push_back(QuadFor(node, m_Color, texture));
}

void UiImage::AppendSliced(const UiNode& node, const Sprite& sprite, const Texture* texture,
                           std::vector<UiQuad>& out) {
    const glm::vec4& r = node.frame.rect;
    const glm::vec2 size = node.frame.Size();
    const glm::vec2 px(float(sprite.Width()), float(sprite.Height()));
    // Borders no wider than the sprite, so the middle never turns inside out.
    const glm::vec4 b = glm::max(m_Border, glm::vec4(0));
    // The left border is served first and the right gets what remains: 40 and 40 on a sprite 64
    // wide become 40 and 24.
    const float left = std::min(b.x, px.x), right = std::min(b.z, px.x - left);
    const float bottom = std::min(b.y, px.y), top = std::min(b.w, px.y - bottom);
    // A rectangle smaller than its corners shrinks all four alike, so they stay round.
    float shrink = 1;
    // With borders of 20 on a 100 by 30 rectangle, the height needs 40, so shrink is 30 / 40 =
    // 0.75 and each corner becomes 15 by 15. The middle row then has no height and is skipped
    // below.
    if (left + right > size.x) shrink = std::min(shrink, size.x / (left + right));
    if (bottom + top > size.y) shrink = std::min(shrink, size.y / (bottom + top));
    shrink = std::max(shrink, 0.0f);
    const float xs[4] = {r.x, r.x + left * shrink, r.z - right * shrink, r.z};
    const float ys[4] = {r.y, r.y + bottom * shrink, r.w - top * shrink, r.w};
    // Texture coordinates with v up, as the quads take them.
    const float us[4] = {0, left / px.x, 1 - right / px.x, 1};
    const float vs[4] = {0, bottom / px.y, 1 - top / px.y, 1};
    const UiFrame& f = node.frame;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue; // an empty cell
            UiQuad q;
            q.corners[0] = f.ToScreen({xs[i], ys[j + 1]});
            q.corners[1] = f.ToScreen({xs[i + 1], ys[j + 1]});
            q.corners[2] = f.ToScreen({xs[i + 1], ys[j]});
            q.corners[3] = f.ToScreen({xs[i], ys[j]});
            q.uvRect = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            q.texture = texture;
            q.color = m_Color.WithAlpha(m_Color.a * node.alpha);
            q.clip = node.clip;
            out.push_back(q);
        }
}

} // namespace wag
