// The layout answers per phone: the design height and scaler side, the safe area, the banner's
// height and kind, and the cut-out switch.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceProfile.h"
#include "game/view/Banner.h"
#include "game/view/Screen.h"

#include <gtest/gtest.h>

using namespace wag;
using Lumo::Utils::Banner;

namespace {

class ScreenAnswers : public ::testing::Test {
protected:
    // The device facts, the ad sizes and the screen answers are set through static calls and
    // outlive the engine member, so they are cleared after each test.
    void TearDown() override {
        Device::ClearOverrides();
        Banner::ResetForTests();
        Lumo::Utils::Screen::ResetForTests();
    }
    // The phone of a profile on this engine's screen.
    void Be(const DeviceProfile& p) {
        // A profile without a positive width leaves the engine's screen at the size it had.
        p.ApplyFacts();
        if (p.size.x > 0) engine.Service<wag::Screen>().sizePx = p.size;
    }
    // The heights a banner library gives on this screen: 90 and 50 design units at its width.
    static void WithAdLibrary() {
        // The sizes are worked out when asked for, so a test may register the library first and
        // set the screen afterwards. At 1080 pixels wide, k is 1.6875 and the two heights are
        // 151.875 and 84.375.
        Banner::SetAdSizes([] {
            const float k = float(Device::ScreenWidth()) / 640;
            return std::optional(Banner::AdSizes{90 * k, 50 * k});
        });
    }
    Engine engine{{.deterministic = true, .headless = true}};
};

TEST_F(ScreenAnswers, DesignHeightScalerSideAndSafeAreaPerProfile) {
    // The notch phone keeps the design width of 640 and gains height: 640 / (1080 / 2340) is about
    // 1386.7, with match 0. The small phone would come to 1137.8 by the same sum, yet the answer
    // is the plain 1136 with match 1.
    struct Row {
        const char* profile;
        float logicHeight, match;
        ScreenRect safe;
        int api;
    } rows[] = {
        {"desktop", 1136, 1, {0, 0, 640, 1136}, 0},
        {"notch", 640 / (1080.0f / 2340), 0, {0, 63, 1080, 2340 - 96 - 63}, 30},
        {"small", 1136, 1, {0, 0, 720, 1280}, 24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.profile);
        const DeviceProfile* p = DeviceProfile::Find(r.profile);
        ASSERT_TRUE(p);
        Be(*p);
        EXPECT_NEAR(Lumo::Utils::Screen::GetLogicScreenHeight(), r.logicHeight, 0.05);
        EXPECT_EQ(Lumo::Utils::Screen::GetCanvasScalerMatch(), r.match);
        EXPECT_EQ(Device::SafeArea(), r.safe);
        // The safe area's y is counted from the bottom, so it is the bottom inset itself: 63 on
        // the notch phone.
        EXPECT_EQ(Banner::GetSafeInsetBottom(), r.safe.y);
        EXPECT_EQ(Lumo::Utils::Screen::GetSdkInt(), r.api);
        EXPECT_EQ(Banner::GetSdkInt(), r.api);
    }
    EXPECT_FALSE(DeviceProfile::Find("tablet"));
}

TEST_F(ScreenAnswers, TheInsetsShrinkWithAWindowShowingThePhoneSmaller) {
    const DeviceProfile& notch = *DeviceProfile::Find("notch");
    notch.ApplyFacts();
    // A limit of 1200 gives 540x1170, exactly half the phone, so the insets of 96 and 63 pixels
    // become 48 and 31.5.
    engine.Service<wag::Screen>().sizePx = notch.WindowSize(1200);
    EXPECT_EQ(engine.Service<wag::Screen>().sizePx, glm::ivec2(540, 1170));
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 31.5f, 540, 1170 - 48 - 31.5f}));
}

TEST_F(ScreenAnswers, TheBannerIsTheTallOneUnlessItCrowdsTheDesignHeight) {
    // On the tablet the scale is 1536 / 640 = 2.4, so the tall banner would be 216 pixels, about
    // 120 of the 1136 design units, and the low one of 120 pixels is expected. Without a library
    // the height is a flat 100 pixels.
    struct Row {
        const char* label;
        glm::ivec2 screen;
        int api;
        bool library;
        float heightPx;
        bool smart;
    } rows[] = {
        {"no ad library", {1080, 1920}, 30, false, 100, false},
        {"design screen, old Android", {640, 1136}, 24, true, 90, false},
        {"notch phone", {1080, 2340}, 30, true, 90 * 1080 / 640.0f, true},
        // 90 units at 1.125 fill 89.9 of 1136: still leaves 1036.
        {"small phone", {720, 1280}, 28, true, 90 * 1.125f, true},
        // A wide tablet: the tall banner would take 120 design units.
        {"tablet", {1536, 2048}, 30, true, 50 * 2.4f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        // Also drops the ad library of the row before, which a row without one must not see.
        Banner::ResetForTests();
        if (r.library) WithAdLibrary();
        Device::SetOverrides({.apiLevel = r.api});
        engine.Service<wag::Screen>().sizePx = r.screen;
        EXPECT_NEAR(Banner::GetBannerHeight(), r.heightPx, 1e-3);
        EXPECT_EQ(Banner::isSmartBanner(), r.smart);
        EXPECT_NEAR(Banner::GetBannerHeightRatio(), r.heightPx / float(r.screen.y), 1e-6);
    }
}

TEST_F(ScreenAnswers, TheCutOutIsUsedFromAndroid9On) {
    // 27 and 28 lie on either side of the switch, as Android 9 is API level 28. The reset in the
    // loop keeps a mode set at one level from carrying into the next.
    for (int api : {0, 27, 28, 30}) {
        SCOPED_TRACE(api);
        Lumo::Utils::Screen::ResetForTests();
        Device::SetOverrides({.apiLevel = api});
        Lumo::Utils::Screen::SetFullScreen();
        EXPECT_EQ(Lumo::Utils::Screen::CutoutMode(), api >= 28 ? 1 : 0);
    }
}

} // namespace
