/*
 * Chooses the next control to tap on the home screen. Next goes through a fixed table of panels
 * and gives the first wanted button that can be tapped; the caller taps it and must report it
 * through Tapped, which keeps track of a purchase on the upgrade panel.
 */
#include "apps/autoplay/HomeLoop.h"

#include "apps/common/ParseText.h"
#include "engine/ui/UiText.h"

#include <algorithm>

namespace wag {

// The order is the priority: the start panel comes last, so rewards and offers that can be tapped
// go first.
const std::vector<HomePanel>& HomeLoop::Panels() {
    static const std::vector<HomePanel> panels = {
        {"CompleteUI", "the level-complete panel", "Next", "Next"},
        {"ReceiveTipUI", "the tip panel", "GetTip", "LoseTip"},
        {"ReceiveToolUI", "the tool offer", "GetTool", "LoseTool"},
        {"ButtonBack", "the tool shelf's back button", "ButtonBack", "ButtonBack"},
        {"SpecialLevelUI", "the special-level offer", "PlaySpecial", "SkipSpecial"},
        {"UpgradeUI", "the upgrade panel", BUY_DECOR, QUIT_UPGRADE},
        // Found by the button itself, as the placeholder home and the scenarios do.
        {START, "the start panel", START, START},
    };
    return panels;
}

namespace {

// The button below a shown panel, when a tap on it would land.
SceneObject* Control(const SceneView& view, const char* panel, const char* button) {
    // Goes on to the next object of that name when one has no tappable button.
    for (SceneObject* p : view.Find(panel))
        if (SceneObject* b = SceneView::FindBelow(*p, button); b && view.Tappable(*b)) return b;
    return nullptr;
}

} // namespace

// "120" gives 120; an empty label or one with other characters gives none. Nine digits still fit
// an int.
std::optional<int> HomeLoop::CoinPrice(SceneObject& button) {
    SceneObject* label = SceneView::FindBelow(button, "Price");
    UiText* text = label ? label->GetComponent<UiText>() : nullptr;
    if (!text) return std::nullopt;
    const std::string& s = text->Text();
    int price = 0;
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        s.size() > 9 || !ParseNumber(s, price))
        return std::nullopt;
    return price;
}

std::optional<HomeLoop::Choice> HomeLoop::Next(const SceneView& view) const {
    for (const HomePanel& p : Panels()) {
        // The upgrade panel ignores the accept setting, and while it is found no later panel is
        // considered.
        if (std::string_view(p.accept) == BUY_DECOR) {
            if (view.Find(p.panel).empty()) continue;
            // Watch the new decoration grow in before leaving (the quit button would cut it short).
            if (m_bought && !m_itemArrived && view.RealTime() - m_boughtAt < ITEM_WAIT_SECONDS)
                return std::nullopt;
            // One purchase a visit: m_bought stays set until the quit button is tapped. Without a
            // coin price the panel is left.
            if (!m_bought)
                if (SceneObject* buy = Control(view, p.panel, BUY_DECOR); buy && CoinPrice(*buy))
                    return Choice{buy, BUY_DECOR};
            if (SceneObject* quit = Control(view, p.panel, QUIT_UPGRADE)) return Choice{quit, QUIT_UPGRADE};
            return std::nullopt;
        }
        const char* button = m_accept ? p.accept : p.decline;
        if (SceneObject* b = Control(view, p.panel, button)) return Choice{b, button};
    }
    return std::nullopt;
}

void HomeLoop::Tapped(const std::string& step, double realTime) {
    if (step == BUY_DECOR) {
        m_bought = true;
        // An item that came earlier must not end the wait for this one.
        m_itemArrived = false;
        m_boughtAt = realTime;
    } else if (step == QUIT_UPGRADE) {
        m_bought = false;
    }
}

// Asks only whether a panel is found, not whether its button can be tapped, so a covered panel is
// named too.
std::string HomeLoop::Showing(const SceneView& view) {
    for (const HomePanel& p : Panels())
        if (!view.Find(p.panel).empty()) return std::string(p.what) + " (\"" + p.panel + "\")";
    return {};
}

} // namespace wag
