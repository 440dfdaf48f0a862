/*
 * Turns a tap on a tab into a page change and closes the sample screen from its button or a page's
 * back key. Tabs show their state by tinting their own image.
 */
#include "game/view/tabs/TabsDemo.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/view/Manager.h"
#include "game/view/tabs/TabBar.h"

namespace Lumo::View {

void TabsDemoController::OnCloseButtonTap() {
    Manager::Close();
}

void TabsDemoPage::OnKeyBack() {
    Manager::Close();
}

void TabsDemoTab::Tint(const wag::Color& color) {
    if (auto* image = Object().GetComponent<wag::UiImage>()) image->m_Color = color;
}

void TabsDemoTab::SetNormal() {
    Tint(m_NormalColor);
}

void TabsDemoTab::SetActive() {
    Tint(m_ActiveColor);
}

// The tab's place in the bar's m_Tabs is used as the page index, so tabs and pages must be in the
// same order.
void TabsDemoTab::OnPointerClick(const wag::PointerEvent&) {
    auto* bar = Object().Parent() ? Object().Parent()->GetComponent<TabBar>() : nullptr;
    if (!bar) return;
    TabController* tabs = Object().GetComponentInParent<TabController>();
    for (size_t i = 0; i < bar->m_Tabs.size(); ++i)
        if (bar->m_Tabs[i].Get() == this && tabs) tabs->GoToScreen(int(i));
}

} // namespace Lumo::View
