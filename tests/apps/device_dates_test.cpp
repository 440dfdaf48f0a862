// The player record's dates read the device's clock and zone, so a pinned run stores the same text
// on every host.
#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "game/data/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace wag;

namespace {

// 2023-11-14 22:13:20 UTC.
const DateTime::Seconds MOMENT{std::chrono::seconds(1'700'000'000)};

// Swaps the process's TZ for a foreign one around each test and puts it back, so a date that
// follows the host instead of the device comes out three hours off. POSIX counts the offset
// westward from UTC, which is why XYZ-3 lies east.
class DeviceDates : public ::testing::Test {
protected:
    // A host three hours east of UTC: what a pinned run must not show.
    void SetUp() override {
        if (const char* old = std::getenv("TZ")) m_oldZone = old;
        setenv("TZ", "XYZ-3", 1);
        // setenv alone changes only the text; tzset makes the C library take the new zone.
        tzset();
    }
    void TearDown() override {
        Device::ClearOverrides();
        if (m_oldZone)
            setenv("TZ", m_oldZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Empty when TZ was unset, which is not the same as an empty TZ, so TearDown can unset it
    // again.
    std::optional<std::string> m_oldZone;
};

TEST_F(DeviceDates, RecordTextFollowsTheDeviceZone) {
    struct Case {
        const char* where;
        bool engine;
        std::optional<int> offset;
        const char* text;
    };
    // 22:13:20 UTC less 330 minutes is 16:43:20 the same day; plus 120 minutes it is 00:13:20 the
    // next day.
    const Case cases[] = {
        {"no engine: the host's zone", false, std::nullopt, "11/15/2023 01:13:20"},
        {"a pinned run: UTC", true, std::nullopt, "11/14/2023 22:13:20"},
        {"a pinned run with a zone", true, -330, "11/14/2023 16:43:20"},
        {"no engine, a zone set", false, 120, "11/15/2023 00:13:20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::optional<Engine> engine;
        if (c.engine) engine.emplace(EngineOptions{.deterministic = true, .headless = true});
        Device::SetOverrides({.utcOffsetMinutes = c.offset});
        EXPECT_EQ(DateTime(MOMENT).ToText(), c.text);
        auto back = DateTime::Parse(c.text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Moment(), MOMENT) << "read back in the same zone";
        Device::ClearOverrides();
    }
}

TEST_F(DeviceDates, NowIsTheDeviceClock) {
    Engine engine({.deterministic = true, .headless = true});
    EXPECT_EQ(DateTime::Now().ToText(), "01/01/2026 09:00:00") << "pinned";
    Device::SetDate(MOMENT);
    // Sixty frames of the pinned run add one second to the date just set.
    for (int i = 0; i < 60; ++i)
        engine.RunFrame();
    EXPECT_EQ(DateTime::Now().Moment(), MOMENT + std::chrono::seconds(1)) << "a second of frames later";
}

} // namespace
