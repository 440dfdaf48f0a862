#pragma once
// The home screen between levels, as the autoplayer goes through it: it takes the level's coins,
// answers the tool and special-level offers (with a video, or passing them by), buys the next
// decoration when the upgrade button shows a price in coins, and ends on the start panel. It reads
// only what shows: which panel's buttons can be tapped, and the upgrade button's price label.
#include "apps/autoplay/SceneView.h"

#include <optional>
#include <string>
#include <vector>

namespace wag {

struct HomePanel {
    const char* panel;   // the panel's object, active while it shows
    const char* what;    // how a player would call it (messages)
    const char* accept;  // the button that takes its offer (a video first)
    const char* decline; // the one that passes it by
};

class HomeLoop {
public:
    // A decoration just bought is watched growing in at most this long before the panel is left.
    static constexpr double ITEM_WAIT_SECONDS = 10;
    static constexpr const char* START = "Start";
    static constexpr const char* BUY_DECOR = "UpgradeDecor";
    static constexpr const char* QUIT_UPGRADE = "QuitUpgrade";

    explicit HomeLoop(bool acceptOffers) : m_accept(acceptOffers) {}

    // In the order of the reward chain; the start panel comes last.
    static const std::vector<HomePanel>& Panels();

    struct Choice {
        SceneObject* control = nullptr;
        std::string step; // the control's name
    };
    // The control to tap next, or none while nothing shown can be answered (a panel fading, a
    // camera move, a new item growing in).
    std::optional<Choice> Next(const SceneView& view) const;
    void Tapped(const std::string& step, double realTime);
    // A new item grew in ("item_received").
    void ItemReceived() { m_itemArrived = true; }

    // The first panel that shows, as "the tool offer (\"ReceiveToolUI\")", or empty.
    static std::string Showing(const SceneView& view);
    // The coins the upgrade button asks, when its price label shows a number ("FREE" offers a video
    // instead; a fully bought button shows none).
    static std::optional<int> CoinPrice(SceneObject& button);

private:
    bool m_accept;
    bool m_bought = false; // a decoration was bought on this visit to the upgrade panel
    bool m_itemArrived = false;
    double m_boughtAt = 0;
};

} // namespace wag
