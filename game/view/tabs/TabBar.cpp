/*
 * Collects the tab buttons among its children and shares out the bar's width so that the selected
 * tab is twice as wide as the others.
 */
#include "game/view/tabs/TabBar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/view/tabs/TabButton.h"

namespace Lumo::View {

void TabBar::OnCreate() {
    m_RectTranform = Object().GetComponent<wag::RectTransform>();
    m_Tabs.clear();
    // Other children are skipped, so an index counts tabs, not children.
    for (wag::Transform* child : Object().GetTransform().Children())
        if (auto* tab = child->Object().GetComponent<TabButton>()) m_Tabs.emplace_back(tab);
}

void TabBar::SetCurrentTab(int index) {
    m_CurrentTabIndex = index;
    const wag::RectTransform* rect = m_RectTranform.Get();
    if (!rect || m_Tabs.empty()) return;
    const float width = rect->Size().x;
    // Four tabs on a width of 600 give a unit of 120; with index 1 the left edges are -300, -180,
    // 60 and 180.
    const float unit = width / float(m_Tabs.size() + 1);
    float left = -width / 2;
    for (size_t i = 0; i < m_Tabs.size(); ++i) {
        TabButton* tab = m_Tabs[i].Get();
        const bool selected = int(i) == index;
        const float w = selected ? 2 * unit : unit;
        if (tab) {
            tab->Resize(w, left);
            if (selected)
                tab->SetActive();
            else
                tab->SetNormal();
        }
        left += w;
    }
}

} // namespace Lumo::View
