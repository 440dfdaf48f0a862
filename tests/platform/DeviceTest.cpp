#include "engine/platform/Device.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace wag {
namespace {

class DeviceFacts : public ::testing::Test {
protected:
    void TearDown() override {
        Device::ClearOverrides();
        Device::SetWindowFacts(0, 0, 0);
    }
};

TEST_F(DeviceFacts, LocalesReduceToLanguageNames) {
    struct Case {
        const char* locale;
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "ja", "Japanese"},
        {"de_DE.UTF-8@euro", "de", "German"},
        {"pt-BR", "pt", "Portuguese"},
        {"ru", "ru", "Russian"},
        {"zh", "zh", "Chinese"},
        {"zh_CN.GB2312", "zh", "Chinese (Simplified)"},
        {"zh-Hans-CN", "zh", "Chinese (Simplified)"},
        {"zh_TW", "zh", "Chinese (Traditional)"},
        {"zh-Hant", "zh", "Chinese (Traditional)"},
        {"C", "en", "English"},
        {"POSIX", "en", "English"},
        {"tlh_XX", "tlh", "Unknown"},
        {"", "en", "Unknown"},
        {"1234", "en", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Device::SetOverrides({.locale = c.locale});
        EXPECT_EQ(Device::SystemLanguageCode(), c.code);
        EXPECT_EQ(Device::SystemLanguage(), c.name);
    }
}

TEST_F(DeviceFacts, SystemLanguageFollowsTheEnvironment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "SDL_PREFERRED_LOCALES"})
        unsetenv(name);
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguageCode(), "ko");
    setenv("LC_ALL", "fr_FR.UTF-8", 1); // LC_ALL wins over LANG
    EXPECT_EQ(Device::SystemLanguage(), "French");
    unsetenv("LC_ALL");
}

TEST_F(DeviceFacts, DesktopDefaultsWindowFactsAndOverrides) {
    EXPECT_EQ(Device::ScreenWidth(), Device::DEFAULT_SCREEN_WIDTH);
    EXPECT_EQ(Device::ScreenHeight(), Device::DEFAULT_SCREEN_HEIGHT);
    EXPECT_FLOAT_EQ(Device::Dpi(), 160.0f);
    EXPECT_EQ(Device::ApiLevel(), 0);
    EXPECT_GT(Device::SystemMemoryMB(), 0);

    Device::SetWindowFacts(720, 1280, 0);
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_FLOAT_EQ(Device::Dpi(), 160.0f); // the window did not know its density
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 720, 1280}));

    Device::SetOverrides({.memoryMB = 1536,
                          .screenWidth = 1080,
                          .screenHeight = 2340,
                          .dpi = 420,
                          .safeArea = ScreenRect{0, 80, 1080, 2200},
                          .apiLevel = 28});
    EXPECT_EQ(Device::SystemMemoryMB(), 1536);
    EXPECT_EQ(Device::ScreenHeight(), 2340);
    EXPECT_FLOAT_EQ(Device::Dpi(), 420.0f);
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 80, 1080, 2200}));
    EXPECT_EQ(Device::ApiLevel(), 28);
}

TEST(MemInfo, ReadsMemTotal) {
    EXPECT_EQ(Device::ParseMemInfoMB("MemTotal:       16318480 kB\nMemFree:  1 kB\n"), 15936);
    EXPECT_EQ(Device::ParseMemInfoMB("MemFree: 1 kB\n"), 0);
}

} // namespace
} // namespace wag
