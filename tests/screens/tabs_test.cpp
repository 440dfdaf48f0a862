// The tabbed screen: the bar's widths, a release settling on the nearest page or, after a sweep,
// the next one, the page change heard once, and a page swapped for one loaded by path.
#include "TransitionFixture.h"

#include "engine/core/Events.h"
#include "engine/ui/CanvasGroup.h"
#include "game/view/tabs/HorizontalScrollSnap.h"
#include "game/view/tabs/TabBar.h"
#include "game/view/tabs/TabButton.h"
#include "game/view/tabs/TabsDemo.h"

#include <cmath>

using namespace wag;
using namespace wag::test;
using namespace Lumo::View;

namespace {

class Tabs : public TransitionFixture {
protected:
    void SetUp() override {
        TransitionFixture::SetUp();
        listener = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "tab") tabEvents.push_back(f["index"].get<int>());
        });
    }
    void TearDown() override {
        // Removed first, as the listener writes into this fixture and the base teardown still
        // closes scenes.
        Events::RemoveListener(listener);
        TransitionFixture::TearDown();
    }
    // Opens the sample screen and waits until it is shown.
    TabsDemoController* Open() {
        Manager::Add("TabsDemo");
        // Two on the stack are "Base" and the tabbed screen. EXPECT is used because ASSERT cannot
        // leave a function that returns a value; callers assert on the pointer, which is null if
        // another controller is on top.
        EXPECT_TRUE(RunUntil([] { return !Manager::IsActiveShield() && Manager::stackCount() == 2; }));
        auto* tabs = dynamic_cast<TabsDemoController*>(Manager::TopController());
        return tabs;
    }
    static HorizontalScrollSnap* Snap(TabController& tabs) {
        return tabs.m_HorizontalScrollSnap->GetComponent<HorizontalScrollSnap>();
    }
    // Positions count in pages, so 1.4 lies between pages 1 and 2. Settled means within a hair of
    // the page the snap has already chosen.
    bool Settle(HorizontalScrollSnap& snap) {
        return RunUntil([&] { return std::abs(snap.Position() - float(snap.CurrentPage())) < 1e-5f; });
    }
    // A finger sweeping `pages` page widths towards the later pages (negative: the earlier ones).
    void Sweep(HorizontalScrollSnap& snap, float pages) {
        // Page widths are in canvas units but pointer moves are in screen pixels, so the distance
        // is scaled by pixels per unit.
        const float px = snap.Object().GetComponent<RectTransform>()->Frame().PixelScale().x;
        PointerEvent e;
        snap.OnBeginDrag(e);
        // In a few moves, as a finger gives them.
        for (int i = 0; i < 4; ++i) {
            // The sign is turned because a finger moving left brings in later pages. A sweep of
            // 0.6 pages becomes four moves of 0.15 page widths.
            e.delta = {-pages * snap.PageWidth() * px / 4, 0};
            snap.OnDrag(e);
        }
        snap.OnEndDrag(e);
    }
    int listener = 0;
    std::vector<int> tabEvents;
};

// Counts the calls and leaves the base class's versions out, so the test sees how often the bar
// tells a tab its state.
class CountingTab : public TabButton {
public:
    int active = 0, normal = 0;
    void SetActive() override { ++active; }
    void SetNormal() override { ++normal; }
};

TEST_F(Tabs, TheBarGivesTheChosenTabTwiceTheWidthOfEachOther) {
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* bar = engine.CreateObject("Bar", canvas);
    bar->AddComponent<RectTransform>()->m_SizeDelta = {400, 80};
    std::vector<CountingTab*> tabs;
    for (int i = 0; i < 3; ++i) {
        SceneObject* t = engine.CreateObject("Tab" + std::to_string(i), bar);
        t->AddComponent<RectTransform>()->m_SizeDelta = {10, 60};
        tabs.push_back(t->AddComponent<CountingTab>());
    }
    // Has no TabButton, so the bar must neither list it nor give it a share of the width.
    engine.CreateObject("Not a tab", bar);
    // Added after the tabs, because the bar's list is checked straight away and must already hold
    // the three.
    auto* tabBar = bar->AddComponent<TabBar>();
    ASSERT_EQ(tabBar->m_Tabs.size(), 3u);
    tabBar->SetCurrentTab(1);
    // The chosen tab counts as two shares, so three tabs make four shares of 400 / 4 = 100. The
    // bar runs from -200 to 200: the first tab covers -200 to -100 with its centre at -150, the
    // wide one is centred on 0.
    const float widths[] = {100, 200, 100}, centres[] = {-150, 0, 150};
    for (int i = 0; i < 3; ++i) {
        const auto* rect = tabs[size_t(i)]->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rect->m_SizeDelta.x, widths[i]) << i;
        EXPECT_FLOAT_EQ(rect->m_SizeDelta.y, 60) << i << " keeps its height";
        EXPECT_FLOAT_EQ(rect->m_AnchoredPosition.x, centres[i]) << i;
        EXPECT_EQ(tabs[size_t(i)]->active, i == 1 ? 1 : 0) << i;
        EXPECT_EQ(tabs[size_t(i)]->normal, i == 1 ? 0 : 1) << i;
    }
}

TEST_F(Tabs, AReleaseSettlesOnTheNearestPageOrAfterASweepOnTheNextOne) {
    TabsDemoController* tabs = Open();
    ASSERT_TRUE(tabs);
    HorizontalScrollSnap* snap = Snap(*tabs);
    ASSERT_EQ(snap->PageCount(), 4);
    ASSERT_EQ(tabs->m_SubControllers.size(), 4u);
    // `pages` is how far the finger travels. From page 1, 0.2 reaches 1.2, nearest to page 1, but
    // is enough for a sweep and gives page 2; 0.1 is not. Further out the nearest page wins: 2.4
    // gives 2 and 2.6 gives 3. At the ends, 3.5 is held to 3 and -0.4 to 0.
    struct Row {
        int from;
        float pages;
        int settles;
    } rows[] = {
        {1, 0.1f, 1}, {1, -0.1f, 1},               // too little: back where it was
        {1, 0.2f, 2}, {1, -0.2f, 0},               // a sweep turns one page
        {1, 0.6f, 2}, {1, 1.4f, 2},  {1, 1.6f, 3}, // further: the nearest
        {3, 0.5f, 3}, {0, -0.4f, 0},               // the ends hold
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " swept " + std::to_string(r.pages));
        tabs->GoToScreen(r.from);
        ASSERT_TRUE(Settle(*snap));
        ASSERT_EQ(tabs->m_CurrentTabIndex, r.from);
        // Emptied once the starting page is reached, so the change made by GoToScreen is not
        // counted as the sweep's.
        tabEvents.clear();
        Sweep(*snap, r.pages);
        // The target page is fixed at the release, before another frame runs; the position follows
        // afterwards.
        EXPECT_EQ(snap->CurrentPage(), r.settles);
        ASSERT_TRUE(Settle(*snap));
        EXPECT_FLOAT_EQ(snap->Position(), float(r.settles)) << "rests exactly on the page";
        // Leaves time for a second "tab" event to turn up before the list is compared.
        Frames(2);
        EXPECT_EQ(tabs->m_CurrentTabIndex, r.settles);
        EXPECT_EQ(tabEvents, r.settles == r.from ? std::vector<int>{} : std::vector<int>{r.settles})
            << "a change is heard once, staying put not at all";
        // The bar follows: the chosen tab is the wide one.
        TabBar* bar = tabs->m_TabBar.Get();
        const float chosen = bar->m_Tabs[size_t(r.settles)]->GetComponent<RectTransform>()->m_SizeDelta.x;
        // Any tab but the chosen one will do: tab 0, or tab 1 when 0 is chosen.
        const float other =
            bar->m_Tabs[size_t(r.settles == 0 ? 1 : 0)]->GetComponent<RectTransform>()->m_SizeDelta.x;
        EXPECT_FLOAT_EQ(chosen, 2 * other);
    }
}

TEST_F(Tabs, GoingToTheCurrentPageChangesNothingAndTheBackKeyClosesTheScreen) {
    TabsDemoController* tabs = Open();
    ASSERT_TRUE(tabs);
    tabs->GoToScreen(0);
    Frames(30);
    EXPECT_TRUE(tabEvents.empty());
    // Reporting the end of a change to the page already current must be as silent as going there.
    tabs->OnSelectionChangeEndEvent(0);
    EXPECT_TRUE(tabEvents.empty());
    input.Back();
    ASSERT_TRUE(RunUntil([] { return Manager::stackCount() == 1 && !Manager::IsActiveShield(); }));
}

TEST_F(Tabs, ALoadedPageTakesTheOldOnesPlaceAndFadesIn) {
    TabsDemoController* tabs = Open();
    ASSERT_TRUE(tabs);
    tabs->GoToScreen(1);
    HorizontalScrollSnap* snap = Snap(*tabs);
    ASSERT_TRUE(Settle(*snap));
    Frames(2);
    // Held through a Ref, which turns false once the page is destroyed; a raw pointer could not be
    // tested after that.
    Ref<TabSubController> old(tabs->Current());
    ASSERT_TRUE(old);
    const auto* was = old->GetComponent<RectTransform>();
    // Copied before Load, since `was` points into the page about to be replaced.
    const glm::vec2 place = was->m_AnchoredPosition, size = was->m_SizeDelta;
    const int sibling = old->GetTransform().SiblingIndex();

    tabs->Load("Puppies", {}, "TabsDemo");
    TabSubController* page = tabs->Current();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Object().Name(), "Puppies");
    EXPECT_EQ(tabs->m_SubControllers[1].Get(), page);
    EXPECT_EQ(page->tab.Get(), tabs);
    const auto* now = page->GetComponent<RectTransform>();
    EXPECT_EQ(now->m_AnchoredPosition, place);
    EXPECT_EQ(now->m_SizeDelta, size);
    EXPECT_EQ(page->GetTransform().SiblingIndex(), sibling);
    EXPECT_FLOAT_EQ(page->m_CanvasGroup->m_Alpha, 0) << "fades in from nothing";
    // The old page is looked for after a frame has run, not straight after Load.
    Frames(1);
    EXPECT_FALSE(old) << "the old page is gone";
    // Starts at 1 for the frame already run above, so the total covers the whole fade.
    int frames = 1;
    bool between = false;
    // The limit ends the loop if the fade does not finish; the count below would then fail.
    for (; frames < 600 && page->m_IsPlaying; ++frames) {
        const float a = page->m_CanvasGroup->m_Alpha;
        if (a > 0 && a < 1) between = true;
        engine.RunFrame();
    }
    EXPECT_TRUE(between);
    EXPECT_FLOAT_EQ(page->m_CanvasGroup->m_Alpha, 1);
    // The fade takes the scene animation length: 0.2 * 60 = 12 frames. Rounding is needed because
    // 0.2 has no exact float value.
    EXPECT_EQ(frames, int(std::lround(LENGTH * 60)));
}

} // namespace
