/*
 * Checks which links Platform agrees to open and what it reports through Events. An accepted link
 * returns true and sends a url_opened event; a refused one returns false, sends nothing and logs
 * an error. Launching is a separate switch that the fixture turns off, so acceptance can be tested
 * without a browser.
 */
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wag {
namespace {

struct Recorded {
    std::string kind;
    Json fields;
};

class PlatformEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests must never start a browser.
        Platform::SetUrlLaunchEnabled(false);
        m_id = Events::AddListener([this](std::string_view kind, const Json& f) {
            m_events.push_back({std::string(kind), f});
        });
    }
    void TearDown() override {
        // The listener points at this fixture, so it must be gone before the fixture is destroyed.
        Events::RemoveListener(m_id);
        Platform::SetUrlLaunchEnabled(true);
    }
    std::vector<Recorded> m_events;
    int m_id = 0;
};

TEST_F(PlatformEvents, OnlyPlainWebLinksOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched in any letter case and needs // and a host after it. A user name, a
    // port and a semicolon in the path pass; spaces, control characters, pipes, backticks and
    // non-ASCII bytes do not.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.example.app", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a#top", true},
        {"https://example.com/a;b=c", true},
        {"https://user@example.com:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://x y", false},
        {"https://a;rm -rf", false},
        {"https://a\nb", false},
        {"https://a\tb", false},
        {std::string("https://a\0b", 11), false},
        {"https://a\x7f", false},
        {"https://a|b", false},
        {"https://a`id`", false},
        {"https://caf\xc3\xa9.com", false},
        {" https://example.com", false},
        {"ftp://example.com", false},
        {"mailto:a@example.com", false},
        {"https://", false},
        {"http:///path", false},
        {"https:example.com", false},
        {"", false},
        {"https://" + std::string(5000, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        m_events.clear();
        LogCapture log;
        EXPECT_EQ(Platform::OpenUrl(c.url), c.opens);
        if (c.opens) {
            // Stops the test here if nothing was recorded, since the next lines index the first
            // event.
            ASSERT_EQ(m_events.size(), 1u);
            EXPECT_EQ(m_events[0].kind, "url_opened");
            EXPECT_EQ(m_events[0].fields, (Json{{"url", c.url}}));
            EXPECT_FALSE(log.HasError());
        } else {
            EXPECT_TRUE(m_events.empty());
            EXPECT_TRUE(log.HasError("refusing"));
        }
    }
}

TEST_F(PlatformEvents, EnvironmentAlsoKeepsLinksFromLaunching) {
    // Turned on so that the environment variable alone holds the launch back.
    Platform::SetUrlLaunchEnabled(true);
    setenv("WAGWELL_NO_URL_OPEN", "1", 1);
    EXPECT_FALSE(Platform::UrlLaunchEnabled());
    // Still accepted and reported, though nothing is launched.
    EXPECT_TRUE(Platform::OpenUrl("https://example.com"));
    unsetenv("WAGWELL_NO_URL_OPEN");
    EXPECT_TRUE(Platform::UrlLaunchEnabled());
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(PlatformEvents, VibrationIsReportedWithItsLength) {
    Platform::Vibrate(35);
    // A zero length sends no event, so only the 35 ms call is recorded.
    Platform::Vibrate(0);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].kind, "vibration");
    EXPECT_EQ(m_events[0].fields, (Json{{"ms", 35}}));
}

} // namespace
} // namespace wag
