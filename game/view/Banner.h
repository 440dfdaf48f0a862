#pragma once
// How much of the screen a bottom ad banner takes, and where the safe area ends at the bottom. The
// ad library answers the banner sizes; without one a banner is taken to be 100 pixels.
#include <functional>
#include <optional>

namespace Lumo::Utils {

class Banner {
public:
    static constexpr float FALLBACK_HEIGHT = 100;
    // A smart banner may take at most this much of the design screen's height.
    static constexpr float MIN_FREE_LOGIC_HEIGHT = 1036;

    // Heights in pixels of the ad library's two banner sizes on this device.
    struct AdSizes {
        float smartPx = 0;
        float standardPx = 0;
    };
    // Set by the ad service while it runs; unset or answering none means no ad library.
    static void SetAdSizes(std::function<std::optional<AdSizes>()> query);

    static bool isSmartBanner();
    // The bottom inset of the safe area, in pixels.
    static float GetSafeInsetBottom();
    // In pixels; chooses the smart banner unless it would crowd the design height.
    static float GetBannerHeight();
    static float GetBannerHeightRatio();
    static int GetSdkInt();
    static void ResetForTests();
};

} // namespace Lumo::Utils
