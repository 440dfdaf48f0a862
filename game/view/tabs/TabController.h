#pragma once
// A tabbed screen: pages side by side in a snapping scroll view, a tab bar above them. A swipe or
// GoToScreen changes the page; the page shown hears OnShown, the one left OnHidden. A page can be
// swapped at run time for one loaded by resource path.
#include "game/view/Controller.h"

#include <vector>

namespace Lumo::View {

class HorizontalScrollSnap;
class TabBar;
class TabSubController;

class TabController : public Controller {
public:
    int m_StartingScreen = 0;
    wag::Ref<wag::SceneObject> m_HorizontalScrollSnap;
    wag::Ref<TabBar> m_TabBar;
    std::vector<wag::Ref<TabSubController>> m_SubControllers;
    int m_CurrentTabIndex = 0;

    TabSubController* Current() const;
    void SetCurrent(TabSubController* page);

    std::string SceneName() const override { return {}; }
    void OnShown() override;
    void OnKeyBack() override;

    void GoToScreen(int index);
    virtual void OnSelectionChangeEndEvent(int index);
    // Puts the page template "{folder}/{sceneName}" in the current page's place.
    void Load(const std::string& sceneName, const std::any& data, const std::string& folder);

protected:
    void OnCreate() override;
    void OnFirstRun() override;

private:
    HorizontalScrollSnap* Snap() const;
};

} // namespace Lumo::View
