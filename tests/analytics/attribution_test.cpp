// The attribution manager's events: third- and seventh-day retention once per install, checked on the
// home screen's first activation in a run and on each return from the background; the fifth and
// fifteenth rewarded video; and the service's start.
#include "AnalyticsFixture.h"

#include "engine/core/SceneObject.h"
#include "game/services/analytics/LocalAttribution.h"

#include <algorithm>
#include <set>

using namespace analyticstest;
using namespace std::chrono;

namespace {
// These match what the fixture's listener records, "service:name"; for attribution events the name
// is the event's token.
const std::string D3 = std::string("attribution:") + AdjustManager::D3_RETAINED;
const std::string D7 = std::string("attribution:") + AdjustManager::D7_RETAINED;
const std::string RV5 = std::string("attribution:") + AdjustManager::WATCH_REWARDED_5;
const std::string RV15 = std::string("attribution:") + AdjustManager::WATCH_REWARDED_15;
using Sent = std::vector<std::string>;
} // namespace

// No manager is placed by default. The retention check and the home activation are static and work
// without one, while tests of resumes and video milestones call PlaceAdjust first.
class AttributionTest : public AnalyticsTest {};

// An event is due only when strictly more than three or seven days have passed: exactly three days
// sends nothing and one second more sends D3. Every row sets both flags and the clock itself, so
// rows do not depend on each other.
TEST_F(AttributionTest, RetentionCheckSendsWhatIsDueAndNotYetSent) {
    struct Case {
        const char* row;
        seconds sinceFirstOpen;
        int d3Flag, d7Flag; // already in the store
        Sent expected;
    };
    const Case cases[] = {
        {"same day", hours(5), 0, 0, {}},
        {"exactly three days", days(3), 0, 0, {}},
        {"a second past three days", days(3) + seconds(1), 0, 0, {D3}},
        {"day five", days(5), 0, 0, {D3}},
        {"exactly seven days", days(7), 0, 0, {D3}},
        {"a second past seven days, third day sent", days(7) + seconds(1), 1, 0, {D7}},
        {"back after ten days: both, third day first", days(10), 0, 0, {D3, D7}},
        {"both sent before", days(40), 1, 1, {}},
        {"clock turned back before the first open", -days(2), 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        wag::Store::SetInt("D3_RETAINED", c.d3Flag);
        wag::Store::SetInt("D7_RETAINED", c.d7Flag);
        sent.clear();
        // The time is counted from the first open, not from the row before, so the clock may go
        // backwards between rows.
        SetNow(FIRST_OPEN + c.sinceFirstOpen);
        AdjustManager::CheckRetainedDay();
        EXPECT_EQ(sent, c.expected);
        // A flag ends up set if it was set before or if its event has just gone out. On day five
        // with both clear, D3 is sent, so the flags become 1 and 0; a second past seven days with
        // D3 already set, D7 is sent and both are 1.
        const bool d3Now = c.d3Flag || std::count(c.expected.begin(), c.expected.end(), D3);
        const bool d7Now = c.d7Flag || std::count(c.expected.begin(), c.expected.end(), D7);
        EXPECT_EQ(wag::Store::GetInt("D3_RETAINED"), d3Now ? 1 : 0);
        EXPECT_EQ(wag::Store::GetInt("D7_RETAINED"), d7Now ? 1 : 0);
    }
}

// Here the flags are left to the code, so each step builds on the ones before it and their order
// matters. Day 4 sends nothing because D3 went out on day 3, and the restarts show that the flags
// are read back from the store.
TEST_F(AttributionTest, EachRetentionEventGoesOncePerInstallAcrossDaysAndRestarts) {
    struct Step {
        const char* row;
        seconds sinceFirstOpen;
        bool restartFirst;
        Sent expected;
    };
    const Step steps[] = {
        {"day 2", days(2), false, {}},
        {"day 3 and a bit", days(3) + minutes(1), false, {D3}},
        {"same day again", days(3) + hours(2), false, {}},
        {"day 4", days(4), false, {}},
        {"day 4 after a restart", days(4), true, {}},
        {"day 8", days(8), false, {D7}},
        {"day 9 after a restart", days(9), true, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        if (s.restartFirst) Restart();
        sent.clear();
        SetNow(FIRST_OPEN + s.sinceFirstOpen);
        AdjustManager::CheckRetainedDay();
        EXPECT_EQ(sent, s.expected);
    }
    // Sent flags are on disk at once, not only in memory.
    Restart();
    EXPECT_EQ(wag::Store::GetInt("D3_RETAINED"), 1);
    EXPECT_EQ(wag::Store::GetInt("D7_RETAINED"), 1);
}

// Nothing reads the player between the restart and the check, so the record is loaded with the
// clock already at day 20. Had a new one been made then, no time would have passed since the first
// open and neither event would be due.
TEST_F(AttributionTest, TheFirstOpenDateComesFromTheSavedRecord) {
    Restart();
    SetNow(FIRST_OPEN + days(20)); // the record was made at FIRST_OPEN, not now
    AdjustManager::CheckRetainedDay();
    EXPECT_EQ(sent, (Sent{D3, D7}));
}

// The first activation falls on day 1, when nothing is due, and uses up this run's check. On day 4
// D3 is due, yet the second activation stays silent because gameStarted is set.
TEST_F(AttributionTest, OnlyTheHomeScreensFirstActivationInARunChecks) {
    SetNow(FIRST_OPEN + days(1));
    AdjustManager::OnHomeActivated();
    EXPECT_TRUE(AdjustManager::gameStarted);
    SetNow(FIRST_OPEN + days(4));
    AdjustManager::OnHomeActivated(); // back home later in the same run: no check
    EXPECT_TRUE(sent.empty());
    Restart();
    // Restart clears the flag but leaves the pinned clock at day 4, so the next activation finds
    // D3 due.
    EXPECT_FALSE(AdjustManager::gameStarted);
    AdjustManager::OnHomeActivated(); // a new run
    EXPECT_EQ(sent, Sent{D3});
}

// A new manager starts with skip set, and the first resume clears it instead of checking.
TEST_F(AttributionTest, TheFirstResumeAfterCreationIsSwallowedLaterOnesCheck) {
    AdjustManager* manager = PlaceAdjust();
    ASSERT_EQ(AdjustManager::instance(), manager);
    EXPECT_TRUE(manager->skip);
    // Both events are due from the start, so the silence at the launch's resume can only come from
    // skip.
    SetNow(FIRST_OPEN + days(8));

    struct Step {
        const char* row;
        bool paused;
        Sent expected;
    };
    const Step steps[] = {
        {"launch's resume", false, {}},
        {"to the background", true, {}},
        {"back", false, {D3, D7}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        sent.clear();
        wag::AppFocus::NotifyPause(s.paused);
        EXPECT_EQ(sent, s.expected);
    }
    EXPECT_FALSE(manager->skip);
}

// Each return runs the check again, and the stored flag keeps D3 from going out twice. The clock
// moves on between pauses, so the same check finds nothing on day 2 and D3 a second past day 3.
TEST_F(AttributionTest, ResumesCheckAgainEachTimeButSendNothingTwice) {
    PlaceAdjust();
    wag::AppFocus::NotifyPause(false); // swallowed
    SetNow(FIRST_OPEN + days(2));
    wag::AppFocus::NotifyPause(true);
    wag::AppFocus::NotifyPause(false);
    EXPECT_TRUE(sent.empty());
    SetNow(FIRST_OPEN + days(3) + seconds(1));
    wag::AppFocus::NotifyPause(true);
    EXPECT_TRUE(sent.empty()) << "going to the background checks nothing";
    wag::AppFocus::NotifyPause(false);
    wag::AppFocus::NotifyPause(true);
    wag::AppFocus::NotifyPause(false);
    EXPECT_EQ(sent, Sent{D3});
}

// Both hooks have to go with the manager: the pause listener and the one on watched videos.
TEST_F(AttributionTest, ADestroyedManagerHearsNoMoreResumesOrMilestones) {
    AdjustManager* manager = PlaceAdjust();
    // With skip still set the resume below would be swallowed anyway, and the test would pass even
    // if the listener had stayed.
    manager->skip = false;
    m_engine->Destroy(&manager->Object());
    Frames(1);
    SetNow(FIRST_OPEN + days(8));
    wag::AppFocus::NotifyPause(false);
    // One more video makes these counts 5 and 15, the two milestones a live manager would report.
    for (int before : {4, 14}) {
        User::data().reward_video_watched = before;
        User::data().RewardedWatched();
    }
    EXPECT_TRUE(sent.empty());
}

// The count runs up from a new player's record, and each event is paired with the video that
// raised it, so one sent early, late or twice would show.
TEST_F(AttributionTest, RewardedVideoMilestonesGoAtTheFifthAndFifteenthOnly) {
    PlaceAdjust();
    std::vector<std::pair<int, std::string>> milestones;
    for (int watched = 1; watched <= 20; ++watched) {
        sent.clear();
        User::data().RewardedWatched();
        for (const auto& s : sent)
            milestones.emplace_back(watched, s);
    }
    EXPECT_EQ(milestones, (std::vector<std::pair<int, std::string>>{{5, RV5}, {15, RV15}}));
}

// A milestone goes out when the new count equals 5 or 15, not when it has passed them: a saved 4
// becomes 5 and sends RV5, while 200 becomes 201 and sends nothing.
TEST_F(AttributionTest, MilestonesFollowTheSavedCount) {
    PlaceAdjust();
    struct Case {
        int savedCount;
        Sent expected; // for the next video
    };
    const Case cases[] = {{3, {}}, {4, {RV5}}, {5, {}}, {13, {}}, {14, {RV15}}, {15, {}}, {200, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedCount);
        User::data().reward_video_watched = c.savedCount;
        sent.clear();
        User::data().RewardedWatched();
        EXPECT_EQ(sent, c.expected);
    }
}

TEST_F(AttributionTest, StartingBuildsTheConfigurationAndAPersistentServiceObject) {
    AdjustManager::Init();
    const IAttributionService& service = AdjustManager::Service();
    ASSERT_TRUE(service.IsStarted());
    EXPECT_EQ(service.Config().appToken, AdjustManager::APP_TOKEN);
    EXPECT_EQ(service.Config().environment, "production");
    EXPECT_EQ(service.Config().logLevel, "suppress");
    EXPECT_TRUE(service.Config().sendInBackground);
    wag::SceneObject* host = m_engine->FindByName("Adjust");
    // An ASSERT, because the lines after it use the pointer.
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetComponent<LocalAttributionAgent>(), nullptr);
    // Being in the persistent scene is what keeps the object through scene loads.
    EXPECT_EQ(host->GetScene(), &m_engine->PersistentScene());

    AdjustManager::Init(); // a second start makes no second object
    EXPECT_EQ(m_engine->FindObjectsOfType<LocalAttributionAgent>().size(), 1u);
    EXPECT_TRUE(sent.empty()) << "starting sends no event";
}

// The check needs only the text and a length, so this test runs without the fixture's engine and
// store.
TEST(AttributionTokens, PlaceholdersHaveTheServicesShape) {
    struct Case {
        const char* token;
        size_t length;
        bool ok;
    };
    // The refused rows each break one rule: five characters, seven characters, a capital letter
    // and a hyphen, where six lower-case letters or digits are asked for.
    const Case cases[] = {
        {AdjustManager::APP_TOKEN, 12, true},
        {AdjustManager::D3_RETAINED, 6, true},
        {AdjustManager::D7_RETAINED, 6, true},
        {AdjustManager::WATCH_REWARDED_5, 6, true},
        {AdjustManager::WATCH_REWARDED_15, 6, true},
        {"abc12", 6, false},
        {"abc1234", 6, false},
        {"abC123", 6, false},
        {"abc-12", 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyticsTokens::WellFormed(c.token, c.length), c.ok) << c.token;
    // Four distinct events need four distinct tokens.
    const std::set<std::string> events = {AdjustManager::D3_RETAINED, AdjustManager::D7_RETAINED,
                                          AdjustManager::WATCH_REWARDED_5, AdjustManager::WATCH_REWARDED_15};
    // A set keeps equal strings once, so two events sharing a token would leave fewer than four.
    EXPECT_EQ(events.size(), 4u);
}
