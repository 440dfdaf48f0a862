/*
 * Checks what Device reports about the machine (language, memory, screen, clock, offset from UTC)
 * and how it parses dates, offsets and memory text. The facts are static: a test feeds a source
 * such as an override, window facts, an environment variable or a live Engine, then reads the
 * result through the getters. An override wins over the sources it is tested against; without one,
 * a deterministic engine's pinned facts replace the host's. This state outlives a test, so the
 * fixture or the test itself has to put it back.
 */
#include "engine/platform/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

namespace wag {
namespace {

class DeviceFacts : public ::testing::Test {
protected:
    void TearDown() override {
        Device::ClearOverrides();
        // Zero stands for not known: a window that reports density 0 still reads as 160 dpi in the
        // test of the defaults.
        Device::SetWindowFacts(0, 0, 0);
    }
};

TEST_F(DeviceFacts, LocalesReduceToLanguageNames) {
    struct Case {
        const char* locale;
        const char* code;
        const char* name;
    };
    // The code is the part before the first separator, while the name may also depend on region or
    // script: zh_CN and zh-Hans give Simplified, zh_TW and zh-Hant Traditional, bare zh neither.
    // An unlisted language keeps its code but is named Unknown; text with no language in it falls
    // back to the code en, still named Unknown.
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
    // A value left in one of these by the host could decide the language before LANG is looked at,
    // as LC_ALL does below.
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
    // The real memory of the host is read here, so only its sign can be checked.
    EXPECT_GT(Device::SystemMemoryMB(), 0);

    Device::SetWindowFacts(720, 1280, 0);
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_FLOAT_EQ(Device::Dpi(), 160.0f); // the window did not know its density
    // With no safe area set, the whole window counts as safe.
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 720, 1280}));

    // The window facts from above are still in place, so these reads also show that overrides beat
    // them: height 2340, not 1280.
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

TEST_F(DeviceFacts, ADeterministicEngineReadsPinnedFactsUnlessSet) {
    setenv("LANG", "ko_KR.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // POSIX zones count hours west of UTC as positive, so -3 lies east and the offset reads as
    // +180 minutes.
    setenv("TZ", "XYZ-3", 1); // three hours east, no summer time
    tzset();
    // Taken before any engine is created, so it is the host's own figure to compare with the
    // pinned one.
    const int hostMemory = Device::SystemMemoryMB();
    struct Case {
        const char* engine;
        const char* language;
        int offset;
        bool pinnedMemory;
    };
    const Case cases[] = {
        {"none", "ko", 180, false}, {"real", "ko", 180, false}, {"deterministic", "en", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        // Stays empty for the "none" case; otherwise the engine dies at the end of each pass, so
        // its pinned facts cannot reach the next case.
        std::optional<Engine> e;
        if (std::string_view(c.engine) != "none")
            e.emplace(EngineOptions{.deterministic = std::string_view(c.engine) == "deterministic",
                                    .headless = true});
        EXPECT_EQ(Device::SystemLanguageCode(), c.language);
        EXPECT_EQ(Device::UtcOffsetMinutes(Device::PINNED_DATE), c.offset);
        EXPECT_EQ(Device::SystemMemoryMB(), c.pinnedMemory ? Device::PINNED_MEMORY_MB : hostMemory);
        Device::SetOverrides({.locale = "fr_FR", .memoryMB = 1234, .utcOffsetMinutes = -60});
        EXPECT_EQ(Device::SystemLanguageCode(), "fr") << "a set fact wins over pinned and host alike";
        EXPECT_EQ(Device::SystemMemoryMB(), 1234);
        EXPECT_EQ(Device::UtcOffsetMinutes(Device::PINNED_DATE), -60);
        // Without this the French locale would hide the next case's own language.
        Device::ClearOverrides();
    }
    unsetenv("LANG");
    unsetenv("TZ");
    // The C library keeps the zone it last read, so removing TZ takes effect for certain only
    // after another tzset.
    tzset();
}

TEST_F(DeviceFacts, TheClockRunsOnTheEnginesRealTime) {
    using std::chrono::hours;
    using std::chrono::seconds;
    const Device::Moment m{seconds(1'700'000'000)};
    {
        Engine e({.deterministic = true, .headless = true});
        EXPECT_EQ(Device::Now(), Device::PINNED_DATE);
        // Sixty frames make a second, every time, though sums of 1/60 fall just short of whole.
        for (int second = 1; second <= 5; ++second) {
            for (int i = 0; i < 60; ++i)
                e.RunFrame();
            EXPECT_EQ(Device::Now(), Device::PINNED_DATE + seconds(second));
        }

        Device::SetDate(m);
        EXPECT_EQ(Device::Now(), m) << "set at this moment of the engine's time";
        // Now gives whole seconds: 0.75 s after SetDate still reads m, and 1.5 s reads m + 1.
        e.RunFrame(0.75);
        EXPECT_EQ(Device::Now(), m);
        e.RunFrame(0.75);
        EXPECT_EQ(Device::Now(), m + seconds(1));
        // A jump moves the anchor and keeps the time run since SetDate, so the next frame brings
        // 2.5 s in total, read as 2.
        Device::AdvanceClock(hours(-24));
        EXPECT_EQ(Device::Now(), m + seconds(1) - hours(24));
        e.RunFrame(1.0);
        EXPECT_EQ(Device::Now(), m + seconds(2) - hours(24)) << "and it runs on after a jump";
        // Jumps stop at the ends of the range, however many there are.
        for (int i = 0; i < 100; ++i)
            Device::AdvanceClock(hours(24 * 3660));
        EXPECT_EQ(Device::DateText(Device::Now()), "2199-12-31T00:00:02Z"); // the anchor, two seconds ago
        // Each jump is about ten years, so a hundred of them overshoot the range; the anchor stops
        // at the epoch and the two elapsed seconds still show.
        for (int i = 0; i < 100; ++i)
            Device::AdvanceClock(-hours(24 * 3660));
        EXPECT_EQ(Device::DateText(Device::Now()), "1970-01-01T00:00:02Z");
        // The anchor sits at the epoch now, so adding the whole time since the epoch lands it
        // exactly on m less one day.
        Device::AdvanceClock((m - hours(24)).time_since_epoch()); // back where it was
    }
    {
        // A later engine counts from its own start.
        Engine later({.deterministic = false, .headless = true});
        // The date set under the first engine survives it, but the seconds that engine ran do not
        // count here.
        EXPECT_EQ(Device::Now(), m - hours(24));
        later.RunFrame(2.0);
        EXPECT_EQ(Device::Now(), m - hours(24) + seconds(2));
    }
    Device::ClearOverrides();
    // Floored to match Device's whole seconds; the tolerance covers the time between the two clock
    // reads.
    const auto host = std::chrono::floor<seconds>(std::chrono::system_clock::now());
    EXPECT_LE(std::chrono::abs(Device::Now() - host), seconds(2)) << "unset and unpinned: the host clock";
}

TEST_F(DeviceFacts, ScreenFactsFollowTheEnginesScreen) {
    Engine e({.deterministic = true, .headless = true});
    e.Service<Screen>().sizePx = {720, 1280};
    e.Service<Screen>().dpi = 320;
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_EQ(Device::ScreenHeight(), 1280);
    EXPECT_FLOAT_EQ(Device::Dpi(), 320.0f);
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
}

TEST(DateText, DatesAndOffsetsReadAndWrite) {
    // A fixed offset keeps the rows without a Z independent of the host's zone.
    Device::SetOverrides({.utcOffsetMinutes = 120});
    struct Case {
        const char* text;
        const char* utc; // nullptr: refused
    };
    const Case cases[] = {
        {"2026-05-01T09:00:00Z", "2026-05-01T09:00:00Z"},
        {"2026-05-01T09:00:00", "2026-05-01T07:00:00Z"}, // local, two hours east
        {"2024-02-29T23:59:59Z", "2024-02-29T23:59:59Z"},
        {"1970-01-01T00:00:00Z", "1970-01-01T00:00:00Z"},
        {"2026-02-29T09:00:00Z", nullptr},
        {"2026-05-01T24:00:00Z", nullptr},
        {"2026-05-01 09:00:00", nullptr},
        {"2026-5-01T09:00:00Z", nullptr},
        {"2026-05-01T09:00:00+02:00", nullptr},
        {"1969-12-31T23:59:59Z", nullptr},
        {"2199-12-31T23:59:59Z", "2199-12-31T23:59:59Z"},
        {"2200-01-01T00:00:00Z", nullptr}, // past the range the system clock can hold locally
        {"4892-05-01T09:00:00", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Device::ParseDate(c.text);
        ASSERT_EQ(d.has_value(), c.utc != nullptr);
        if (d) {
            EXPECT_EQ(Device::DateText(*d), c.utc);
        }
    }
    // The sign is required and applies to hours and minutes together: -05:30 is -(5 * 60 + 30) =
    // -330. Digits without a colon are plain minutes, so -90 means an hour and a half west.
    const std::pair<const char*, std::optional<int>> offsets[] = {
        {"+02:00", 120},
        {"-05:30", -330},
        {"+0", 0},
        {"-90", -90},
        {"+14:00", 840},
        {"+24:01", std::nullopt},
        {"02:00", std::nullopt},
        {"+2:00", std::nullopt},
        {"+02:60", std::nullopt},
        {"-", std::nullopt},
    };
    for (auto [text, minutes] : offsets) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Device::ParseUtcOffset(text), minutes);
        // Six characters is the full sign, hours and minutes form; the short spellings +0 and -90
        // are not expected back.
        if (minutes && std::string_view(text).size() == 6) {
            EXPECT_EQ(Device::UtcOffsetText(*minutes), text);
        }
    }
    Device::ClearOverrides();
}

TEST(MemInfo, ReadsMemTotal) {
    // 16318480 / 1024 is just over 15936, and the fraction is dropped. Without a MemTotal line the
    // answer is 0, not some other line's figure.
    EXPECT_EQ(Device::ParseMemInfoMB("MemTotal:       16318480 kB\nMemFree:  1 kB\n"), 15936);
    EXPECT_EQ(Device::ParseMemInfoMB("MemFree: 1 kB\n"), 0);
}

} // namespace
} // namespace wag
