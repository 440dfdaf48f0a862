// The ad manager's rules over a fake service the test drives by hand: start-up, remote values,
// interstitial pacing and close callbacks, the rewarded flow and its late reward, the banner switch.
#include "AdsFixture.h"

#include "game/app/Const.h"
#include "game/ui/PopupController.h"

using namespace adstest;

namespace {
struct Calls {
    int count = 0;
    int whileShowing = -1; // the count when the request returned
};
} // namespace

// Ownership of the fake goes to MaxManager, while the fixture's raw `fake` pointer stays behind to
// read the recorded calls. The test then checks three moments: after AddComponent, after one
// frame, and after the start-up report.
TEST_F(AdsTest, StartsTheServiceOnItsFirstRunThenLoadsBothKindsAndStartsAnalyticsOnceItIsUp) {
    auto service = std::make_unique<FakeAdService>();
    fake = service.get();
    // The raw pointer has to be taken before this line, because ownership leaves `service` here.
    MaxManager::SetServiceForTests(std::move(service));
    MaxManager* m = engine->CreateObject("MaxManager")->AddComponent<MaxManager>();
    EXPECT_EQ(fake->calls, std::vector<std::string>{}) << "nothing before the first run";
    Frames(1);
    // Comparing the whole list fixes the order, key before init, and also proves that no load is
    // requested while the service has not yet reported back.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{std::string("key ") + Const::MAX_SDK_KEY, "init"}));
    EXPECT_FALSE(m->m_Inited);
    EXPECT_FALSE(AdjustManager::Service().IsStarted());

    // The fake does not report by itself that it is up. The test sends the report by hand, so the
    // state just before it can be checked above.
    fake->Notifications().onSdkInitialized({AdConfiguration::ConsentDialogState::DoesNotApply});
    EXPECT_TRUE(m->m_Inited);
    EXPECT_EQ(fake->Count("load interstitial"), 1u);
    EXPECT_EQ(fake->Count("load rewarded"), 1u);
    EXPECT_TRUE(AdjustManager::Service().IsStarted());
    // Either state passes, so the test does not depend on whether the initialization has already
    // finished at this moment.
    EXPECT_TRUE(FacebookManager::IsInitializing() || FacebookManager::IsInitialized());
    // Once only: a second report changes nothing.
    fake->Notifications().onSdkInitialized({AdConfiguration::ConsentDialogState::DoesNotApply});
    EXPECT_EQ(fake->Count("load interstitial"), 1u);
}

// An Unknown state must give the same result as DoesNotApply: both flags false. Only Applies turns
// them on.
TEST_F(AdsTest, ConsentRulesSetBothFlagsAndOnlyWhenTheyApply) {
    struct Row {
        AdConfiguration::ConsentDialogState state;
        bool expected;
    } rows[] = {{AdConfiguration::ConsentDialogState::Applies, true},
                {AdConfiguration::ConsentDialogState::DoesNotApply, false},
                {AdConfiguration::ConsentDialogState::Unknown, false}};
    for (const Row& row : rows) {
        // A scoped enum has no stream output of its own, so its number marks the row in a failure
        // message.
        SCOPED_TRACE(int(row.state));
        Restart();
        auto service = std::make_unique<FakeAdService>();
        fake = service.get();
        MaxManager::SetServiceForTests(std::move(service));
        Place();
        // The consent state arrives inside the start-up report, so the test sends that report
        // itself with the row's state.
        fake->Notifications().onSdkInitialized({row.state});
        EXPECT_EQ(MaxManager::gdprPopup, row.expected);
        EXPECT_EQ(MaxManager::isEuropean, row.expected);
    }
}

// An empty value takes the default silently; an unusable one takes the same default and logs an
// error naming its key. A minus sign is accepted, as "-1" gives -1, but a plus sign, a leading
// space, a trailing letter and a hex prefix are not. 99999999999 has only digits but does not fit
// a 32-bit int, so it falls back to 15 as well.
TEST_F(AdsTest, RemoteValuesTakeTheirDefaultsWhenEmptyAndWhenNotDecimalIntegersWithOneErrorEach) {
    struct Row {
        const char* frequency;
        const char* trigger;
        const char* banner;
        const char* group;
        int ads_frequency, ads_trigger, ads_banner;
        const char* ab_experiment_group;
        // Keys whose errors must appear. The length is also the expected total, so the "+5" and
        // "0x1" row needs exactly two errors, one for each key.
        std::vector<std::string> errorsNaming;
    } rows[] = {
        {"", "", "", "", 15, 0, 1, "unknown", {}},
        {"30", "1", "0", "B", 30, 1, 0, "B", {}},
        {"-1", "0", "1", "control", -1, 0, 1, "control", {}},
        {"abc", "", "", "", 15, 0, 1, "unknown", {"ads_frequency_3"}},
        {"", "1s", "", "", 15, 0, 1, "unknown", {"ads_trigger_3"}},
        {"", "", " 0", "", 15, 0, 1, "unknown", {"ads_banner_3"}},
        {"+5", "", "0x1", "", 15, 0, 1, "unknown", {"ads_frequency_3", "ads_banner_3"}},
        {"99999999999", "", "", "", 15, 0, 1, "unknown", {"ads_frequency_3"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.frequency) + "|" + row.trigger + "|" + row.banner + "|" + row.group);
        Restart();
        // Must be alive before UpFake, because the remote values are read during start-up and
        // their errors are logged then.
        wag::LogCapture log;
        UpFake(false, {{"ads_frequency_3", row.frequency},
                       {"ads_trigger_3", row.trigger},
                       {"ads_banner_3", row.banner},
                       {"ab_experiment_group", row.group}});
        EXPECT_EQ(MaxManager::ads_frequency, row.ads_frequency);
        EXPECT_EQ(MaxManager::ads_trigger, row.ads_trigger);
        EXPECT_EQ(MaxManager::ads_banner, row.ads_banner);
        EXPECT_EQ(MaxManager::ab_experiment_group, row.ab_experiment_group);
        // The total catches a key reported twice or an error nobody expected; the loop after it
        // checks that the right keys are named.
        EXPECT_EQ(log.ErrorCount(), row.errorsNaming.size());
        for (const auto& name : row.errorsNaming)
            EXPECT_TRUE(log.HasError(name)) << name;
        // The log has to show the value in use, not the text received: for "abc" the line reads
        // "ads_frequency_3 = 15".
        EXPECT_TRUE(log.HasMessage("ads_frequency_3 = " + std::to_string(row.ads_frequency)));
        EXPECT_TRUE(log.HasMessage(std::string("ab_experiment_group = ") + row.ab_experiment_group));
    }
}

// The rows probe both limits from each side. Level 3 passes and level 2 does not; 15 s passes and
// 14.9 s does not, so the time limit itself is included. Each ignore flag lifts its own rule only,
// and neither is tried together with a second broken rule.
TEST_F(AdsTest, InterstitialPacingByLevelAndByRealTimeSinceTheLastClose) {
    // The previous ad shows at the start and stays up 6 s, so "since the request" and "since the
    // start" would both differ from "since the close".
    struct Row {
        const char* name;
        int level;
        double afterClose;
        bool ignoreTime, ignoreLevel, ready;
        // Left empty, the frequency stays at its default of 15 s. With "30", the 20 s that was
        // enough before is refused and 30 s is accepted.
        std::map<std::string, std::string> remote;
        bool shown;
    } rows[] = {
        {"level 3, 15 s after the close", 3, 15, false, false, true, {}, true},
        {"level 3, 20 s after", 3, 20, false, false, true, {}, true},
        {"level 3, 10 s after", 3, 10, false, false, true, {}, false},
        {"level 3, 14.9 s after", 3, 14.9, false, false, true, {}, false},
        {"level 2", 2, 20, false, false, true, {}, false},
        {"level 1", 1, 20, false, false, true, {}, false},
        {"level 2, ignoring the level", 2, 20, false, true, true, {}, true},
        {"10 s after, ignoring the time", 3, 10, true, false, true, {}, true},
        {"nothing loaded", 3, 20, false, false, false, {}, false},
        {"remote frequency 30, 20 s after", 3, 20, false, false, true, {{"ads_frequency_3", "30"}}, false},
        {"remote frequency 30, 30 s after", 3, 30, false, false, true, {{"ads_frequency_3", "30"}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        UpFake(false, row.remote);
        fake->interstitialReady = true;
        // At the start of the run the time rule passes: the last close counts as 30 s before it.
        ASSERT_TRUE(MaxManager::ShowInterstitialAds(3));
        // These 6 s make a wrong clock visible. In the row with 10 s after the close, 16 s have
        // passed since the request, so pacing measured from the request would wrongly let the ad
        // through.
        Seconds(6);
        FakeInterstitialClosed();
        Seconds(row.afterClose);
        // Set just before the tested request, so the row's value decides and not what the first ad
        // left behind.
        fake->interstitialReady = row.ready;
        // The first ad is already in the count, so only the difference tells whether this request
        // reached the service.
        const size_t shownBefore = fake->Count("show interstitial");
        EXPECT_EQ(MaxManager::ShowInterstitialAds(row.level, row.ignoreTime, row.ignoreLevel), row.shown);
        EXPECT_EQ(fake->Count("show interstitial") - shownBefore, row.shown ? 1u : 0u);
    }
}

// Times in the notes count from the first request. The second ad is accepted but never gets on
// screen, so it must not restart the wait.
TEST_F(AdsTest, AFailedDisplayLeavesThePacingClockAtTheLastRealClose) {
    UpFake();
    fake->interstitialReady = true;
    ASSERT_TRUE(MaxManager::ShowInterstitialAds(3));
    Seconds(1);
    FakeInterstitialClosed(); // t = 1
    Seconds(15);
    fake->interstitialReady = true;
    ASSERT_TRUE(MaxManager::ShowInterstitialAds(3)); // t = 16
    fake->Notifications().onInterstitialDisplayFailed(MaxManager::interstitialAdUnitId, {-23, "x"}, {});
    Seconds(1);
    fake->interstitialReady = true;
    // Had the failure at t = 16 counted as a close, only 1 s would have passed and the default 15
    // s rule would refuse this request.
    EXPECT_TRUE(MaxManager::ShowInterstitialAds(3)) << "17 s after the last close";
}

// The flag only matters when no ad shows: it then suppresses the immediate call. Once an ad is
// shown, the callback waits for its end with either flag value, and a failed display counts as an
// end just like a close.
TEST_F(AdsTest, CloseCallbackRunsAtOnceWhenNothingShowsUnlessToldNotToAndOnceAfterAShownAdEnds) {
    struct Row {
        const char* name;
        bool ready;
        bool ignoreOnClosedIfAdsNotShown;
        const char* end; // how a shown ad ends: "close" or "fail"
        // Running totals, not separate calls: 1 and 1 means the callback ran before the request
        // returned and did not run again afterwards.
        int atReturn, afterEnd;
    } rows[] = {
        {"nothing shows", false, false, "close", 1, 1},
        {"nothing shows, told to ignore", false, true, "close", 0, 0},
        {"shown, then closed", true, false, "close", 0, 1},
        {"shown, told to ignore, then closed", true, true, "close", 0, 1},
        {"shown, then failed to display", true, false, "fail", 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        UpFake();
        fake->interstitialReady = row.ready;
        // The callback holds this by reference, so the end of the ad has to be delivered while the
        // row is still in scope.
        int calls = 0;
        MaxManager::ShowInterstitialAds(
            3, false, false, [&calls] { ++calls; }, row.ignoreOnClosedIfAdsNotShown);
        EXPECT_EQ(calls, row.atReturn);
        // The end is sent even in rows where nothing was shown. There it must find no callback
        // left to run, so the count stays at its value from the return.
        if (std::string(row.end) == "close")
            FakeInterstitialClosed();
        else
            fake->Notifications().onInterstitialDisplayFailed(MaxManager::interstitialAdUnitId, {-23, "x"},
                                                              {});
        FakeInterstitialClosed(); // a stray second close runs nothing more
        EXPECT_EQ(calls, row.afterEnd);
    }
}

// A normal request replaces the pending callback even when it is refused, whereas a forced one
// does not touch it. Callers that ask again while an ad is up therefore lose the earlier callback.
TEST_F(AdsTest, ARefusedRequestDropsTheCallbackOfTheAdOnScreenAndAForcedOneKeepsIt) {
    UpFake();
    fake->interstitialReady = true;
    int first = 0;
    ASSERT_TRUE(MaxManager::ShowInterstitialAds(3, false, false, [&first] { ++first; }));
    fake->interstitialReady = true;
    // Forced while the first ad has not closed yet. No callback is passed here, so the close that
    // follows runs the one from the first request.
    MaxManager::ForceShowInterstitialAds();
    EXPECT_EQ(fake->Count("show interstitial"), 2u);
    FakeInterstitialClosed();
    EXPECT_EQ(first, 1) << "forcing an ad leaves the pending callback alone";

    fake->interstitialReady = true;
    int second = 0;
    // Ignores the time rule because the previous ad closed in this same moment, and the default 15
    // s would refuse the request.
    ASSERT_TRUE(MaxManager::ShowInterstitialAds(3, true, false, [&second] { ++second; }));
    EXPECT_FALSE(MaxManager::ShowInterstitialAds(1, false, false, {}, false)); // level 1: refused
    FakeInterstitialClosed();
    // The refused request above brought an empty callback, and that took the place of this one, so
    // the close has nothing to run.
    EXPECT_EQ(second, 0);
}

// Start-up has already asked for one load of each kind, and the test reports both as failed. The
// counts are read at 2.9 s and at 3.0 s, which pins the delay from both sides.
TEST_F(AdsTest, AFailedLoadIsTriedAgainThreeGameSecondsLaterForEachKind) {
    UpFake();
    ASSERT_EQ(fake->Count("load interstitial"), 1u);
    fake->Notifications().onInterstitialLoadFailed(MaxManager::interstitialAdUnitId, {204, "no fill"});
    fake->Notifications().onRewardedLoadFailed(MaxManager::rewardedAdUnitId, {204, "no fill"});
    Seconds(2.9);
    EXPECT_EQ(fake->Count("load interstitial"), 1u);
    EXPECT_EQ(fake->Count("load rewarded"), 1u);
    Seconds(0.1);
    EXPECT_EQ(fake->Count("load interstitial"), 2u);
    EXPECT_EQ(fake->Count("load rewarded"), 2u);
    // A load under way is not asked for again.
    MaxManager::LoadInterstitial();
    // The retry made at 3 s has had no result reported, so it still counts as under way and the
    // direct call adds nothing.
    EXPECT_EQ(fake->Count("load interstitial"), 2u);
}

// A reward before the close answers true at once. Otherwise the answer waits until 2 s after the
// close, even if the reward comes sooner: a reward at 1 s is still answered at 2 s. One arriving
// at 2.5 s is too late to change the false already given.
TEST_F(AdsTest, RewardedAnswersByWhenTheRewardArrivesAroundTheClose) {
    // t counts game seconds from the close; the answer, if any, comes at `answerAt`.
    struct Row {
        const char* name;
        double rewardAt; // < 0: before the close; NAN: never
        const char* answer;
        double answerAt;
    } rows[] = {
        {"reward, then close", -1, "true", 0},
        {"close, reward 1 s later", 1, "true", 2},
        {"close, reward 1.9 s later", 1.9, "true", 2},
        {"close, no reward", NAN, "false", 2},
        {"close, reward after the wait", 2.5, "false", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        UpFake();
        fake->rewardedReady = true;
        std::vector<std::string> answers;
        // Points at the engine's live frame counter, so the callback reads the frame in which it
        // runs and not the one in which it was made.
        const uint64_t* frame = &engine->GetClock().frame;
        ASSERT_TRUE(MaxManager::ShowRewardAds([&answers, frame](bool reward) {
            // Value and frame go into one string, so a single comparison checks the answer, its
            // timing and that it came only once.
            answers.push_back(std::string(reward ? "true" : "false") + "@" + std::to_string(*frame));
        }));
        Seconds(3);
        if (row.rewardAt < 0) FakeReward();
        // Taken before the close is reported, because a reward already earned is answered inside
        // that call, in this very frame.
        const uint64_t closedAt = engine->GetClock().frame;
        FakeRewardedHidden();
        // 240 frames are 4 s at 60 a second, enough to pass both the 2 s wait and the reward at
        // 2.5 s, which lands on frame 150.
        for (int f = 1; f <= 4 * 60; ++f) {
            Frames(1);
            // The NAN check comes first, since rounding NAN gives no usable number. Rounding
            // instead of cutting keeps 1.9 * 60 on frame 114 even if the product comes out
            // slightly low.
            if (!std::isnan(row.rewardAt) && row.rewardAt > 0 && f == int(std::lround(row.rewardAt * 60)))
                FakeReward();
        }
        const uint64_t expectedFrame = closedAt + uint64_t(std::lround(row.answerAt * 60));
        EXPECT_EQ(answers,
                  std::vector<std::string>{std::string(row.answer) + "@" + std::to_string(expectedFrame)});
        // The next video starts unpaid, whatever came late for this one.
        answers.clear();
        fake->rewardedReady = true;
        ASSERT_TRUE(MaxManager::ShowRewardAds(
            [&answers](bool reward) { answers.push_back(reward ? "true" : "false"); }));
        FakeRewardedHidden();
        // Exactly the length of the wait. A reward left over from the first video would show up
        // here as true.
        Seconds(2);
        EXPECT_EQ(answers, std::vector<std::string>{"false"});
    }
}

// Unlike an interstitial, whose callback also runs after a failed display, a rewarded video that
// fails stays silent. Its caller must not count on an answer.
TEST_F(AdsTest, ARewardedVideoThatFailsToDisplayNeverAnswersAndTheNextOneAnswersOnlyItsOwnCaller) {
    UpFake();
    fake->rewardedReady = true;
    std::vector<std::string> answers;
    ASSERT_TRUE(MaxManager::ShowRewardAds(
        [&answers](bool r) { answers.push_back(r ? "first true" : "first false"); }));
    fake->Notifications().onRewardedDisplayFailed(MaxManager::rewardedAdUnitId, {-23, "x"}, {});
    // Longer than the 2 s wait after a close, so a delayed false would have been caught.
    Seconds(5);
    EXPECT_EQ(answers, std::vector<std::string>{});
    EXPECT_EQ(fake->Count("load rewarded"), 1u) << "the first load is still the one under way";

    fake->rewardedReady = true;
    ASSERT_TRUE(MaxManager::ShowRewardAds(
        [&answers](bool r) { answers.push_back(r ? "second true" : "second false"); }));
    FakeReward();
    FakeRewardedHidden();
    // The reward came before the close, so the answer is there without running a frame. A single
    // entry shows the first caller's callback was replaced, not queued.
    EXPECT_EQ(answers, std::vector<std::string>{"second true"});
}

// No rewarded video is made ready in either row. With free videos on, the caller gets true before
// the call returns and the service is not asked to show anything.
TEST_F(AdsTest, NoVideoRaisesTheNotReadyPopupAndNeverAnswersUnlessFreeVideosAreOn) {
    struct Row {
        bool free;
        bool returned;
        std::vector<std::string> answers;
        bool popup;
    } rows[] = {{false, false, {}, true}, {true, true, {"true"}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.free ? "free videos" : "no video");
        Restart();
        UpFake();
        MaxManager::debugFreeRV = row.free;
        std::vector<std::string> answers;
        EXPECT_EQ(MaxManager::ShowRewardAds([&answers](bool r) { answers.push_back(r ? "true" : "false"); }),
                  row.returned);
        EXPECT_EQ(answers, row.answers) << "answered before the call returned";
        // Gives a late or second answer time to appear, so the same list is compared again
        // afterwards.
        Seconds(2);
        EXPECT_EQ(answers, row.answers);
        EXPECT_EQ(fake->Count("show rewarded"), 0u);
        auto* popup = engine->FindObjectOfType<PopupController>();
        ASSERT_EQ(popup != nullptr, row.popup);
        if (popup) {
            ASSERT_TRUE(popup->m_PopupData);
            EXPECT_EQ(popup->m_PopupData->text, "The video ads is not ready yet. Please try again later.");
            EXPECT_EQ(popup->m_PopupData->type, PopupType::OK);
            EXPECT_FALSE(popup->m_PopupData->onOk) << "no callbacks";
            EXPECT_FALSE(popup->m_PopupData->onCancel);
        }
    }
}

// "2" is a valid integer but still leaves the banner off, because only 1 counts as on. The empty
// value takes the default of 1. Of the two show calls, the first comes from start-up and the
// second from ShowBannerAds; with the banner off, neither show nor hide reaches the service.
TEST_F(AdsTest, TheBannerExistsOnlyWhenTheRemoteSwitchIsOne) {
    struct Row {
        const char* remote;
        std::vector<std::string> calls; // banner calls through start-up, a show and a hide
    } rows[] = {
        {"", {"create banner", "show banner", "show banner", "hide banner"}},
        {"1", {"create banner", "show banner", "show banner", "hide banner"}},
        {"0", {}},
        {"2", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.remote);
        Restart();
        UpFake(false, {{"ads_banner_3", row.remote}});
        MaxManager::ShowBannerAds();
        MaxManager::HideBannerAds();
        // Keeps the banner calls in the order they were made and drops the rest, such as the key,
        // init and the loads.
        std::vector<std::string> banner;
        for (const auto& c : fake->calls)
            if (c.find("banner") != std::string::npos) banner.push_back(c);
        EXPECT_EQ(banner, row.calls);
        EXPECT_EQ(MaxManager::createdBanner, !row.calls.empty());
    }
}

TEST_F(AdsTest, ASecondManagerRemovesItselfAndLeavesTheFirstInCharge) {
    UpFake();
    MaxManager* first = manager;
    wag::SceneObject* duplicate = engine->CreateObject("MaxManager");
    duplicate->AddComponent<MaxManager>();
    // The checks wait for one frame, in which the duplicate has its chance to start and to be
    // removed.
    Frames(1);
    EXPECT_EQ(MaxManager::instance(), first);
    EXPECT_EQ(engine->FindObjectsOfType<MaxManager>().size(), 1u);
    EXPECT_EQ(fake->Count("init"), 1u) << "the duplicate never started the service again";
}
