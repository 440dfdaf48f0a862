/*
 * Keeps one page current among several and tells pages when they come and go. At creation it
 * gathers the pages below it, gives each a link back and an empty activation, and hooks the scroll
 * view's end-of-change callback. That callback leads to OnSelectionChangeEndEvent, which moves
 * m_CurrentTabIndex; GoToScreen only asks for the move. The index is checked before use, so a
 * screen without pages yields a null Current().
 */
#include "game/view/tabs/TabController.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/view/tabs/HorizontalScrollSnap.h"
#include "game/view/tabs/TabBar.h"
#include "game/view/tabs/TabSubController.h"

#include <algorithm>

namespace Lumo::View {

namespace {
// Walks depth first and includes pages nested inside other pages; the starting object itself is
// not tested.
void CollectPages(wag::SceneObject& o, std::vector<TabSubController*>& out) {
    for (wag::Transform* child : o.GetTransform().Children()) {
        if (auto* page = child->Object().GetComponent<TabSubController>()) out.push_back(page);
        CollectPages(child->Object(), out);
    }
}
} // namespace

void TabController::OnCreate() {
    std::vector<TabSubController*> pages;
    CollectPages(Object(), pages);
    // A sibling index counts within one parent, so pages under different parents can tie; the
    // stable sort then keeps the order of the walk.
    std::stable_sort(pages.begin(), pages.end(), [](TabSubController* a, TabSubController* b) {
        return a->GetTransform().SiblingIndex() < b->GetTransform().SiblingIndex();
    });
    m_SubControllers.assign(pages.begin(), pages.end());
    m_CurrentTabIndex = m_StartingScreen;
    for (TabSubController* page : pages) {
        page->tab = this;
        page->OnActive({});
    }
    if (HorizontalScrollSnap* snap = Snap()) {
        snap->m_StartingScreen = m_StartingScreen;
        snap->onSelectionChangeEnd = [self = wag::Ref<TabController>(this)](int index) {
            if (TabController* c = self.Get()) c->OnSelectionChangeEndEvent(index);
        };
    }
}

void TabController::OnFirstRun() {
    // m_CurrentTabIndex already equals the starting page, so a scroll that ends there returns
    // early without reaching the bar; the first selection has to be made here.
    if (TabBar* bar = m_TabBar.Get()) bar->SetCurrentTab(m_StartingScreen);
}

HorizontalScrollSnap* TabController::Snap() const {
    wag::SceneObject* o = m_HorizontalScrollSnap.Get();
    return o ? o->GetComponent<HorizontalScrollSnap>() : nullptr;
}

TabSubController* TabController::Current() const {
    if (m_CurrentTabIndex < 0 || m_CurrentTabIndex >= int(m_SubControllers.size())) return nullptr;
    return m_SubControllers[size_t(m_CurrentTabIndex)].Get();
}

void TabController::SetCurrent(TabSubController* page) {
    if (m_CurrentTabIndex >= 0 && m_CurrentTabIndex < int(m_SubControllers.size()))
        m_SubControllers[size_t(m_CurrentTabIndex)] = page;
}

void TabController::OnShown() {
    if (TabSubController* page = Current()) page->OnShown();
}

void TabController::OnKeyBack() {
    if (TabSubController* page = Current()) page->OnKeyBack();
}

void TabController::GoToScreen(int index) {
    if (HorizontalScrollSnap* snap = Snap()) snap->GoToScreen(index);
    if (TabBar* bar = m_TabBar.Get()) bar->SetCurrentTab(index);
}

// Both page calls run before m_CurrentTabIndex moves, so Current() inside them is still the page
// being left. Going from 0 to 2 of three pages calls OnShown on 2, then OnHidden on 0; index 3
// does nothing.
void TabController::OnSelectionChangeEndEvent(int index) {
    if (index == m_CurrentTabIndex || index < 0 || index >= int(m_SubControllers.size())) return;
    TabSubController* next = m_SubControllers[size_t(index)].Get();
    TabSubController* left = Current();
    if (next) next->OnShown();
    if (left) left->OnHidden();
    m_CurrentTabIndex = index;
    if (TabBar* bar = m_TabBar.Get()) bar->SetCurrentTab(index);
    wag::Events::Emit("tab", {{"index", index}, {"page", next ? next->Object().Name() : std::string()}});
}

void TabController::Load(const std::string& sceneName, const std::any& data, const std::string& folder) {
    // The old page stays in place until the new one has loaded and proved to have a
    // TabSubController, so each early return leaves the current page as it was.
    TabSubController* old = Current();
    if (!old) return;
    const std::string path = folder + "/" + sceneName;
    auto t = wag::Templates::Load(path);
    if (!t) return; // the loader named the file
    wag::SceneObject* parent = old->Object().Parent();
    wag::SceneObject* made = wag::Templates::Instantiate(*t, parent);
    TabSubController* page = made ? made->GetComponent<TabSubController>() : nullptr;
    if (!page) {
        wag::Log::Error("TabController: page " + path + " has no TabSubController at its root");
        if (made) GetEngine().Destroy(made);
        return;
    }
    made->GetTransform().SetSiblingIndex(old->GetTransform().SiblingIndex());
    const auto* from = old->Object().GetComponent<wag::RectTransform>();
    auto* to = made->GetComponent<wag::RectTransform>();
    if (from && to) {
        to->m_AnchorMin = from->m_AnchorMin;
        to->m_AnchorMax = from->m_AnchorMax;
        to->m_Pivot = from->m_Pivot;
        to->m_AnchoredPosition = from->m_AnchoredPosition;
        to->m_SizeDelta = from->m_SizeDelta;
    }
    old->OnHidden();
    GetEngine().Destroy(&old->Object());
    SetCurrent(page);
    page->tab = this;
    page->OnActive(data);
    // Alpha starts at 0 for the fade. OnShown is not called here because the page's OnEndAnimation
    // makes that call.
    page->Hide();
    page->Play();
}

} // namespace Lumo::View
