/*
 * Describes the tab components to the type registry: a name for each concrete type, the fields and
 * operations it exposes, and the base it builds on. The names are plain strings, so renaming a C++
 * member leaves its registered name as it was.
 */
#include "game/view/tabs/TabTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/view/tabs/HorizontalScrollSnap.h"
#include "game/view/tabs/TabBar.h"
#include "game/view/tabs/TabsDemo.h"

using namespace Lumo::View;

void RegisterTabTypes() {
    wag::TypeRegistry::Register<HorizontalScrollSnap>("HorizontalScrollSnap")
        .Field("m_Content", &HorizontalScrollSnap::m_Content)
        .Field("m_StartingScreen", &HorizontalScrollSnap::m_StartingScreen)
        .Field("m_SwipeFraction", &HorizontalScrollSnap::m_SwipeFraction)
        .Field("m_SnapDuration", &HorizontalScrollSnap::m_SnapDuration);
    wag::TypeRegistry::Register<TabBar>("TabBar");
    wag::TypeRegistry::Register<TabButton>("TabButton");
    wag::TypeRegistry::Register<TabsDemoTab>("TabsDemoTab")
        .Field("m_NormalColor", &TabsDemoTab::m_NormalColor)
        .Field("m_ActiveColor", &TabsDemoTab::m_ActiveColor);
    // Registered without a name of its own, as a base: TabsDemoController refers to it below,
    // while the starting screen, scroll view and bar fields are declared once here.
    wag::TypeRegistry::RegisterBase<TabController>()
        .Base<Controller>()
        .Field("m_StartingScreen", &TabController::m_StartingScreen)
        .Field("m_HorizontalScrollSnap", &TabController::m_HorizontalScrollSnap)
        .Field("m_TabBar", &TabController::m_TabBar);
    wag::TypeRegistry::Register<TabsDemoController>("TabsDemoController")
        .Base<TabController>()
        .Operation("OnCloseButtonTap", &TabsDemoController::OnCloseButtonTap);
    wag::TypeRegistry::Register<TabSubController>("TabSubController");
    wag::TypeRegistry::Register<TabsDemoPage>("TabsDemoPage");
}
