// Every app event the game sends, as the local log records it, and the not-yet-ready path: a call
// before the service is up waits for its initialisation instead of being dropped.
#include "AnalyticsFixture.h"

#include "game/services/analytics/LocalAppEvents.h"

#include <functional>

using namespace analyticstest;
using wag::Json;

namespace {

// One row of the table: the call under test and what its log line must then hold. The test runs
// send twice, first while the service is down and again once it is up, so the same call has to
// give the same line on both paths.
struct EventCase {
    const char* row;
    std::function<void()> send;
    const char* name;
    Json params;
    Json value; // null: no value to sum
};

// The callables read the player's levels when they run, not when the table is built, so the rows
// expecting 7 and 3 rely on the values set in SetUp.
std::vector<EventCase> EventTable() {
    using F = FacebookManager;
    // LogAchievedLevelEvent and LogCustomLevelEvent write the level as text and the last argument
    // as the value to sum. The custom one also uses the event name as its parameter's name:
    // ("level_retry", 9, 250) gives {"level_retry": "9"} with value 250. LogGameEvent keeps the
    // type it is given, so special level 3 stays the number 3, and its value is null.
    return {
        {"normal level completed",
         [] { F::LogAchievedLevelEvent(User::data().current_normal_level, 1); },
         "fb_mobile_level_achieved",
         {{"fb_level", "7"}},
         1.0},
        {"level achieved with a score",
         [] { F::LogAchievedLevelEvent(12, 3); },
         "fb_mobile_level_achieved",
         {{"fb_level", "12"}},
         3.0},
        {"special level completed",
         [] { F::LogGameEvent(F::SPECIAL_LEVEL, F::LEVEL, User::data().current_special_level); },
         "special_level",
         {{"level", 3}},
         nullptr},
        {"decoration 4 obtained",
         [] { F::LogCustomLevelEvent(F::UPGRADE_DECOR, 4, 1); },
         "upgrade_decor",
         {{"upgrade_decor", "4"}},
         1.0},
        {"frame 12 obtained",
         [] { F::LogCustomLevelEvent(F::UPGRADE_FRAME, 12, 1); },
         "upgrade_frame",
         {{"upgrade_frame", "12"}},
         1.0},
        {"gift box video",
         [] { F::LogGameEvent(F::REWARD_VIDEO_WATCHED, F::PLACEMENTS, F::PLACEMENT_GIFT_BOX); },
         "reward_video_watched",
         {{"placements", "gift_box"}},
         nullptr},
        {"pay check video",
         [] { F::LogGameEvent(F::REWARD_VIDEO_WATCHED, F::PLACEMENTS, F::PLACEMENT_PAY_CHECK); },
         "reward_video_watched",
         {{"placements", "pay_check"}},
         nullptr},
        {"new tool video",
         [] { F::LogGameEvent(F::REWARD_VIDEO_WATCHED, F::PLACEMENTS, F::PLACEMENT_NEW_TOOL); },
         "reward_video_watched",
         {{"placements", "new_tool"}},
         nullptr},
        {"special level video",
         [] { F::LogGameEvent(F::REWARD_VIDEO_WATCHED, F::PLACEMENTS, F::PLACEMENT_SPECIAL_LEVEL); },
         "reward_video_watched",
         {{"placements", "special_level"}},
         nullptr},
        {"upgrade video",
         [] { F::LogGameEvent(F::REWARD_VIDEO_WATCHED, F::PLACEMENTS, F::PLACEMENT_UPGRADE); },
         "reward_video_watched",
         {{"placements", "upgrade"}},
         nullptr},
        {"A/B group",
         [] { F::LogGameEvent(F::AB_EXPERIMENT_GROUP, F::GROUPS, "unknown"); },
         "ab_experiment_group",
         {{"groups", "unknown"}},
         nullptr},
        {"custom level event with a score",
         [] { F::LogCustomLevelEvent("level_retry", 9, 250); },
         "level_retry",
         {{"level_retry", "9"}},
         250.0},
        {"two parameters, in the order given",
         [] { F::LogGameEvent("shop", "item", 5, "currency", "coins"); },
         "shop",
         {{"item", 5}, {"currency", "coins"}},
         nullptr},
    };
}

} // namespace

class AppEventsTest : public AnalyticsTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the player and makes a new record; levels set
        // before it would be lost.
        AnalyticsTest::SetUp();
        User::data().current_normal_level = 7;
        User::data().current_special_level = 3;
    }
};

// Each row goes through both paths, and the two log lines are held to one expectation, so
// parameters kept while waiting must come out the same as those sent directly.
TEST_F(AppEventsTest, EachEventCarriesItsNameParametersAndValueBeforeAndAfterTheServiceIsReady) {
    for (const EventCase& c : EventTable()) {
        SCOPED_TRACE(c.row);
        // Without this only the first row would take the waiting path, since the service it
        // brought up would still be running for the rows after it.
        FacebookManager::SetServiceForTests(nullptr); // a service that was never started
        // The log grows with each event, so it is removed to let every row count exactly its own
        // two lines.
        std::filesystem::remove(AnalyticsEventLog::File());
        sent.clear();

        c.send();
        EXPECT_TRUE(sent.empty()) << "sent before the service was ready";
        // Nothing here calls Init: the logging call itself has to start the service.
        EXPECT_TRUE(FacebookManager::IsInitializing());
        Frames(1);
        // An ASSERT leaves the whole test, not just this row, so the rows after a failing one are
        // not run.
        ASSERT_EQ(sent, std::vector<std::string>{std::string("app_events:") + c.name});

        c.send(); // ready now: at once
        EXPECT_EQ(sent.size(), 2u);

        const auto lines = LogLines();
        ASSERT_EQ(lines.size(), 2u);
        for (const Json& line : lines) {
            EXPECT_EQ(line["service"], "app_events");
            EXPECT_EQ(line["name"], c.name);
            EXPECT_EQ(line["params"], c.params);
            EXPECT_EQ(line["value"], c.value);
            // The clock is pinned at FIRST_OPEN and running a frame does not move it, so both
            // lines bear the same time.
            EXPECT_EQ(line["time"], "2026-01-01T09:00:00Z");
        }
    }
}

// An activation belongs to each Init call made before the service is up, not to the start itself:
// two calls before the first frame give two activations, and a third call afterwards gives none.
TEST_F(AppEventsTest, InitReportsAnActivationOnlyWhileTheServiceIsNotUp) {
    FacebookManager::Init();
    FacebookManager::Init(); // still starting: it reports one too
    EXPECT_TRUE(sent.empty());
    Frames(1);
    EXPECT_TRUE(FacebookManager::IsInitialized());
    EXPECT_FALSE(FacebookManager::IsInitializing());
    EXPECT_EQ(sent, std::vector<std::string>(2, "app_events:fb_mobile_activate_app"));
    sent.clear();
    FacebookManager::Init(); // already up: nothing
    // Frames are run before looking, so that an activation put off to a later frame would be
    // caught as well.
    Frames(2);
    EXPECT_TRUE(sent.empty());
}

// The flag takes the same waiting path as the events: it reads false until the frame that
// completes the start, and the activation is reported with it.
TEST_F(AppEventsTest, AdvertiserTrackingFlagWaitsForTheServiceAndReportsAnActivation) {
    FacebookManager::SetAdvertiserTrackingEnabled(true);
    EXPECT_FALSE(FacebookManager::Service().AdvertiserTrackingEnabled());
    Frames(1);
    EXPECT_TRUE(FacebookManager::Service().AdvertiserTrackingEnabled());
    EXPECT_EQ(sent, std::vector<std::string>{"app_events:fb_mobile_activate_app"});

    FacebookManager::SetAdvertiserTrackingEnabled(false); // ready: at once
    EXPECT_FALSE(FacebookManager::Service().AdvertiserTrackingEnabled());
    // Turning the flag off reports an activation too, which makes the second one here.
    EXPECT_EQ(sent.size(), 2u);

    FacebookManager::SetATE(true); // the flag only
    EXPECT_TRUE(FacebookManager::Service().AdvertiserTrackingEnabled());
    // The count stays at two because SetATE changes the flag without reporting an activation.
    EXPECT_EQ(sent.size(), 2u);
}

// The middle call uses a different logging method from its neighbours, so the order would break if
// the two methods kept their waiting calls apart.
TEST_F(AppEventsTest, CallsMadeWhileStartingAreSentInCallOrderWhenItCompletes) {
    FacebookManager::LogCustomLevelEvent(FacebookManager::UPGRADE_DECOR, 1, 1);
    FacebookManager::LogGameEvent(FacebookManager::REWARD_VIDEO_WATCHED, FacebookManager::PLACEMENTS,
                                  FacebookManager::PLACEMENT_UPGRADE);
    FacebookManager::LogCustomLevelEvent(FacebookManager::UPGRADE_FRAME, 1, 1);
    Frames(1);
    EXPECT_EQ(sent, (std::vector<std::string>{"app_events:upgrade_decor", "app_events:reward_video_watched",
                                              "app_events:upgrade_frame"}));
}

// A waiting call must not carry over into the next engine. The fixture's listener stays registered
// through Restart, so an event sent by the new engine would still show up in the list.
TEST_F(AppEventsTest, AnInitialisationStillWaitingWhenTheEngineGoesIsDropped) {
    FacebookManager::LogCustomLevelEvent(FacebookManager::UPGRADE_DECOR, 1, 1);
    Restart(); // the engine, and the service, go before the next frame
    Frames(2);
    EXPECT_TRUE(sent.empty());
}

TEST_F(AppEventsTest, TheAdManagersOwnStartRunsItsStepsOnceTheServiceIsUp) {
    // The ad manager's sequence, as its header describes it.
    std::vector<std::string> steps;
    // The service must be down at this point, or the callback would not be exercising the waiting
    // path.
    ASSERT_FALSE(FacebookManager::IsInitialized() || FacebookManager::IsInitializing());
    // The callback holds steps by reference and runs inside the Frames call below, while the
    // vector is still alive.
    FacebookManager::InitService([&] {
        steps.push_back(FacebookManager::IsInitialized() ? "ready" : "not ready");
        FacebookManager::SetATE(true);
        FacebookManager::SetDataProcessingOptions({});
        FacebookManager::ActivateApp();
        FacebookManager::LogGameEvent(FacebookManager::AB_EXPERIMENT_GROUP, FacebookManager::GROUPS, "b");
    });
    EXPECT_TRUE(steps.empty());
    Frames(1);
    // A single "ready" shows two things: the callback ran once, and the service already counted as
    // initialised inside it, so the calls made there need no further frame.
    EXPECT_EQ(steps, std::vector<std::string>{"ready"});
    EXPECT_TRUE(FacebookManager::Service().AdvertiserTrackingEnabled());
    // There is only one activation, the one from ActivateApp in the callback, so InitService,
    // unlike Init, reports none of its own. The options and flag calls add no event either.
    EXPECT_EQ(sent, (std::vector<std::string>{"app_events:fb_mobile_activate_app",
                                              "app_events:ab_experiment_group"}));
}
