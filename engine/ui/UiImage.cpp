#include "engine/ui/UiImage.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace wag {

UiQuad QuadFor(const UiNode& node, const Color& color, const Texture* texture) {
    const UiFrame& f = node.frame;
    UiQuad q;
    // Local y is up, so the top-left corner is (xMin, yMax).
    q.corners[0] = f.ToScreen({f.rect.x, f.rect.w});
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
    rt->m_AnchorMax = rt->m_AnchorMin;
}

void UiImage::AppendQuads(const UiNode& node, std::vector<UiQuad>& out) {
    if (auto* m = GetComponent<Mask>(); m && m->Enabled() && !m->m_ShowMaskGraphic) return;
    const Texture* texture = nullptr;
    if (auto sprite = CurrentSprite()) texture = sprite->GpuTexture();
    if (node.alpha * m_Color.a <= 0) return;
    out.push_back(QuadFor(node, m_Color, texture));
}

} // namespace wag
