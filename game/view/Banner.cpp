/*
 * Picks a banner height from the sizes the query reports and keeps, beside the query, whether the
 * last pick counts as smart. isSmartBanner only reads that flag, so it says false until a height
 * or ratio has been asked for.
 */
#include "game/view/Banner.h"

#include "engine/platform/Device.h"
#include "game/view/Screen.h"

namespace Lumo::Utils {

namespace {
struct BannerState {
    std::function<std::optional<Banner::AdSizes>()> query;
    bool smart = false;
};
BannerState& S() {
    static BannerState s;
    return s;
}
} // namespace

void Banner::SetAdSizes(std::function<std::optional<AdSizes>()> query) {
    S().query = std::move(query);
}

bool Banner::isSmartBanner() {
    return S().smart;
}

float Banner::GetSafeInsetBottom() {
    return wag::Device::SafeArea().y;
}

float Banner::GetBannerHeight() {
    BannerState& s = S();
    const std::optional<AdSizes> sizes = s.query ? s.query() : std::nullopt;
    const float screenHeight = float(wag::Device::ScreenHeight());
    if (!sizes || screenHeight <= 0) {
        s.smart = false;
        return FALLBACK_HEIGHT;
    }
    const float logic = Screen::GetLogicScreenHeight();
    // The smart height is scaled to design units first. With a design height of 1280 on a 2560 px
    // screen, 300 px becomes 150 and 150 + 1036 fits; 500 px becomes 250, and 1286 is too much.
    if (sizes->smartPx * logic / screenHeight + MIN_FREE_LOGIC_HEIGHT > logic) {
        s.smart = false;
        return sizes->standardPx;
    }
    s.smart = GetSdkInt() >= Screen::CUTOUT_API_LEVEL;
    return sizes->smartPx;
}

float Banner::GetBannerHeightRatio() {
    const float h = float(wag::Device::ScreenHeight());
    return h > 0 ? GetBannerHeight() / h : 0;
}

int Banner::GetSdkInt() {
    return wag::Device::ApiLevel();
}

void Banner::ResetForTests() {
    S() = {};
}

} // namespace Lumo::Utils
