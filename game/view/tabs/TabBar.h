#pragma once
// A row of tabs filling the bar: the selected one twice as wide as each of the others.
#include "engine/core/Component.h"

#include <vector>

namespace wag {
class RectTransform;
}

namespace Lumo::View {

class TabButton;

class TabBar : public wag::Component {
public:
    std::vector<wag::Ref<TabButton>> m_Tabs; // one per child, in child order
    wag::Ref<wag::RectTransform> m_RectTranform;
    int m_CurrentTabIndex = 0;

    void SetCurrentTab(int index);

protected:
    void OnCreate() override;
};

} // namespace Lumo::View
