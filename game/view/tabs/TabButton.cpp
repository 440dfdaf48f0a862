/*
 * Places a tab by its centre: Resize turns the left edge and width into an anchored x, so width
 * 200 at -320 gives -220.
 */
#include "game/view/tabs/TabButton.h"

#include "engine/ui/RectTransform.h"

namespace Lumo::View {

void TabButton::OnCreate() {
    if (!m_RectTransform) m_RectTransform = Object().GetComponent<wag::RectTransform>();
}

void TabButton::Resize(float width, float left) {
    wag::RectTransform* rect = m_RectTransform.Get();
    if (!rect) return;
    rect->m_SizeDelta = {width, rect->m_SizeDelta.y};
    rect->m_AnchoredPosition = {left + width / 2, 0};
}

} // namespace Lumo::View
