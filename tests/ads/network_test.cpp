// The local ad network under the ad manager, as a player meets it: loads that take a moment and may
// find nothing, a full-screen card that counts down and takes every touch, a rewarded video that pays
// only when watched out, and the banner strip.
#include "AdsFixture.h"

#include "engine/core/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/services/ads/LocalAdView.h"

using namespace adstest;

namespace {

std::vector<double> TimesOf(const std::vector<std::string>& eventFrames, const std::string& line) {
    std::vector<double> out;
    for (const auto& e : eventFrames)
        if (e.rfind(line + "@", 0) == 0) out.push_back(std::stod(e.substr(line.size() + 1)) / 60.0);
    return out;
}

} // namespace

// Adds touches by object name or point, and questions about the card, to the ad fixture. An ASSERT
// inside these void helpers leaves only the helper, so a test that taps a missing object is marked
// failed but runs on.
class NetworkTest : public AdsTest {
protected:
    // Taps where the object shows on screen, as a finger would.
    void TapOn(const char* name) {
        wag::SceneObject* object = engine->FindByName(name);
        ASSERT_NE(object, nullptr) << name;
        const auto at = engine->Service<wag::Screen>().Locate(*object);
        ASSERT_TRUE(at) << name << " is not on screen";
        TapAt(*at);
    }
    // Press and release each get their own frame, so a tap always costs two frames; the time sums
    // in the tests below count on it.
    void TapAt(glm::vec2 at) {
        input.Press(at);
        Frames(1);
        input.Release();
        Frames(1);
    }
    LocalAdView* Card() const { return local ? local->View() : nullptr; }
    // Asks for the state in the hierarchy, so a button under an inactive parent counts as hidden
    // too.
    bool CloseShown() const {
        wag::SceneObject* close = Card() ? Card()->m_CloseButton.Get() : nullptr;
        return close && close->ActiveInHierarchy();
    }
};

// With fill 0 a cycle is a load of up to 1.5 s and a pause of 3 s, so the third failure is due by
// about 2 x 4.5 + 1.5 = 10.5 s, inside the 12 s run. With fill 1 the first load succeeds and no
// other request follows, since nothing is shown.
TEST_F(NetworkTest, LoadsTakeHalfASecondToASecondAndAHalfAndFindAnAdAsOftenAsTheFillSays) {
    struct Row {
        double fill;
        size_t requests, loaded, failed; // in the first 12 s
    } rows[] = {{1, 1, 1, 0}, {0, 3, 0, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fill);
        Restart();
        AdSettings settings;
        settings.fill = row.fill;
        UpLocal(settings, 12);
        for (const char* format : {"interstitial", "rewarded"}) {
            SCOPED_TRACE(format);
            const auto requested = TimesOf(eventFrames, std::string("ad_requested ") + format);
            const auto loaded = TimesOf(eventFrames, std::string("ad_loaded ") + format);
            const auto failed = TimesOf(eventFrames, std::string("ad_load_failed ") + format);
            // The sizes are asserted, not just expected, because the loop below indexes these
            // lists by the same i.
            ASSERT_EQ(requested.size(), row.requests);
            EXPECT_EQ(loaded.size(), row.loaded);
            ASSERT_EQ(failed.size(), row.failed);
            const auto& answers = row.fill > 0 ? loaded : failed;
            for (size_t i = 0; i < answers.size(); ++i) {
                EXPECT_GE(answers[i] - requested[i], 0.5 - 1e-9) << i;
                // The upper bound has one frame to spare, since an answer can only be logged on a
                // frame.
                EXPECT_LE(answers[i] - requested[i], 1.5 + 1.0 / 60) << i;
                // A failure is tried again 3 s later.
                if (i + 1 < requested.size()) {
                    // With fill 1 there is a single request, so this line is not reached and the
                    // empty failed list is never indexed.
                    EXPECT_NEAR(requested[i + 1] - failed[i], 3.0, 1.0 / 60) << i;
                }
            }
        }
    }
}

TEST_F(NetworkTest, AnInterstitialCountsDownThenOffersTheCloseAndItsCloseRunsTheCallerOn) {
    UpLocal({});
    int closed = 0;
    ASSERT_TRUE(MaxManager::ShowInterstitialAds(3, false, false, [&closed] { ++closed; }));
    Frames(1);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(CountEvents("ad_shown interstitial"), 1u);
    // The countdown starts from 5 s; the waits below are chosen around that limit.
    EXPECT_EQ(Card()->SecondsShown(), 5);
    EXPECT_FALSE(CloseShown());
    Card()->OnCloseButtonTap(); // as a handler bound by name would: too early, nothing happens
    ASSERT_NE(Card(), nullptr);
    // The main scene beneath changes (a level ends); the card stays on top of the new one.
    wag::SceneManager::RegisterBuilder("AdsTestRoom",
                                       [](wag::Scene&) { wag::Engine::Current().CreateObject("Room"); });
    // Loading in Single mode replaces the main scene, so a card that belonged to it would vanish
    // here.
    wag::SceneManager::Of(*engine).Load("AdsTestRoom", wag::LoadMode::Single);
    Seconds(4.9);
    ASSERT_NE(engine->FindByName("Room"), nullptr);
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(CloseShown());
    // About 0.1 s is left after the 4.9 s wait and it still reads 1, so the display rounds up and
    // does not show 0 while the close is withheld.
    EXPECT_EQ(Card()->SecondsShown(), 1);
    Seconds(0.2);
    ASSERT_TRUE(CloseShown());
    // The end of the countdown only offers the close; the caller's callback waits for the tap.
    EXPECT_EQ(closed, 0);
    TapOn("AdClose");
    Frames(1);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(CountEvents("ad_closed interstitial"), 1u);
    // Three frames of slack cover the tap's release and the extra frame run after it.
    EXPECT_NEAR(MaxManager::interstitialTime, wag::Time::RealTime(), 3.0 / 60) << "the pacing clock restarts";
    // The first request was made at start-up; the second must come from the close.
    EXPECT_EQ(CountEvents("ad_requested interstitial"), 2u) << "the next one loads";
}

TEST_F(NetworkTest, TheCardTakesEveryTouchWhileItIsUpAndTheGameGoesOnBeneath) {
    UpLocal({});
    // A button over the whole screen, as any screen of the game has somewhere.
    wag::SceneObject* canvas = engine->CreateObject("Below");
    canvas->AddComponent<wag::RectTransform>();
    canvas->AddComponent<wag::Canvas>();
    wag::SceneObject* area = engine->CreateObject("Area", canvas);
    auto* rect = area->AddComponent<wag::RectTransform>();
    rect->m_AnchorMin = {0, 0};
    rect->m_AnchorMax = {1, 1};
    area->AddComponent<wag::UiImage>()->m_RaycastTarget = true;
    int clicks = 0;
    area->AddComponent<wag::Button>()->AddListener([&clicks] { ++clicks; });
    Frames(1);
    const glm::vec2 middle{320, 400};
    TapAt(middle);
    // Proves that the button hears taps without a card; otherwise an unchanged count later would
    // mean nothing.
    ASSERT_EQ(clicks, 1);

    ASSERT_TRUE(MaxManager::ShowInterstitialAds(3));
    Frames(1);
    const double gameTime = wag::Time::GameTime();
    TapAt(middle);
    // A point near the corner shows that the card covers the whole screen and not only its middle.
    TapAt({20, 20});
    EXPECT_EQ(clicks, 1) << "the touches went to the card";
    Seconds(5);
    // The two taps since gameTime was read took two frames each, hence 4/60 on top of the 5 s.
    EXPECT_NEAR(wag::Time::GameTime() - gameTime, 5 + 4.0 / 60, 1e-6) << "game time runs beneath the card";
    TapOn("AdClose");
    Frames(1);
    TapAt(middle);
    EXPECT_EQ(clicks, 2);
}

// Each check is made first without a card, then under one, then after it has closed, so the
// silence beneath can be put down to the card alone. heardBelow therefore goes 1, 1, 1, 2 over the
// four presses of the back key.
TEST_F(NetworkTest, TheBackKeyAndTheFingerGoToTheCardNeverBeneathItAndBackClosesItOnceItMay) {
    UpLocal({});
    // Whoever reads the back key below the card (the screen stack does, each frame).
    int heardBelow = 0;
    auto counter = [&heardBelow] { heardBelow += wag::Input::BackPressed(); };
    // The key is read after the frame has run, when the card has had its chance to take it.
    auto back = [&] {
        input.Back();
        Frames(1);
        counter();
    };
    // What a tool beneath reads of a finger pressed, held and lifted.
    auto fingerBelow = [&] {
        std::string seen;
        input.Press({320, 400});
        Frames(1);
        seen += wag::Input::PointerDown() ? "down " : "";
        Frames(1);
        seen += wag::Input::PointerHeld() ? "held " : "";
        input.Release();
        Frames(1);
        seen += wag::Input::PointerUp() ? "up" : "";
        return seen;
    };
    back();
    ASSERT_EQ(heardBelow, 1) << "no card: the screens hear the key";
    ASSERT_EQ(fingerBelow(), "down held up");

    int closed = 0;
    ASSERT_TRUE(MaxManager::ShowInterstitialAds(3, false, false, [&closed] { ++closed; }));
    Frames(1);
    ASSERT_NE(Card(), nullptr);
    back();
    EXPECT_EQ(heardBelow, 1) << "the card took the key";
    EXPECT_NE(Card(), nullptr) << "too early to close";
    EXPECT_EQ(fingerBelow(), "") << "the card took the finger";
    // Longer than the 5 s countdown, so the next back press is allowed to close the card.
    Seconds(5.2);
    back();
    Frames(1);
    // The press that closes the card must not also reach the screens, or one press would close two
    // things.
    EXPECT_EQ(heardBelow, 1);
    EXPECT_EQ(Card(), nullptr) << "once it may close, the back key closes it";
    EXPECT_EQ(closed, 1);
    back();
    EXPECT_EQ(heardBelow, 2) << "the card gone, the screens hear the key again";
    EXPECT_EQ(fingerBelow(), "down held up");
}

// The close time decides the answer: 10.2 s is past the video's countdown, 3 s is only past the
// skip time. A reward known at the close is answered on the next frame, while a false answer or a
// late reward arrives 2 s after it.
TEST_F(NetworkTest, ARewardedVideoPaysOnlyWhenItsCountdownHasRunOut) {
    struct Row {
        const char* name;
        AdSettings::Failure failure;
        double closeAt; // seconds after the card shows
        std::vector<std::string> answers;
        double answerAfterClose;
    } rows[] = {
        {"watched out", AdSettings::Failure::None, 10.2, {"true"}, 1.0 / 60},
        {"closed after the skip time", AdSettings::Failure::None, 3, {"false"}, 2},
        {"watched out, reward told after the close", AdSettings::Failure::LateReward, 10.2, {"true"}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        AdSettings settings;
        settings.failure = row.failure;
        UpLocal(settings);
        std::vector<std::string> answers;
        ASSERT_TRUE(
            MaxManager::ShowRewardAds([&answers](bool r) { answers.push_back(r ? "true" : "false"); }));
        Frames(1);
        ASSERT_NE(Card(), nullptr);
        EXPECT_EQ(Card()->Format(), AdFormat::Rewarded);
        Seconds(1.9);
        EXPECT_FALSE(CloseShown()) << "not before the skip time";
        // Takes off the 1.9 s already run and the tap's two frames, so the release falls on
        // closeAt: for 10.2 that is 114 + 496 + 2 = 612 frames.
        Seconds(row.closeAt - 1.9 - 2.0 / 60);
        ASSERT_TRUE(CloseShown());
        TapOn("AdClose");
        const double closedAt = wag::Time::GameTime();
        EXPECT_EQ(Card(), nullptr);
        // The 5 s limit turns an answer that never comes into a failed comparison instead of an
        // endless loop.
        while (answers.empty() && wag::Time::GameTime() - closedAt < 5)
            Frames(1);
        EXPECT_EQ(answers, row.answers);
        // One and a half frames of slack, as the loop can only notice the answer at the end of a
        // frame.
        EXPECT_NEAR(wag::Time::GameTime() - closedAt, row.answerAfterClose, 1.5 / 60);
    }
}

TEST_F(NetworkTest, AVideoThatFailsToDisplayShowsNoCardAndGetsNoAnswer) {
    AdSettings settings;
    settings.failure = AdSettings::Failure::Display;
    UpLocal(settings);
    std::vector<std::string> answers;
    // The call returns true because an ad was loaded and accepted; the display failure is reported
    // afterwards, through the events.
    ASSERT_TRUE(MaxManager::ShowRewardAds([&answers](bool r) { answers.push_back(r ? "true" : "false"); }));
    int closed = 0;
    Seconds(2);
    ASSERT_TRUE(MaxManager::ShowInterstitialAds(3, true, false, [&closed] { ++closed; }));
    // Longer than the 2 s after which the latest answers come in the test above, so a late answer
    // would be caught.
    Seconds(5);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(answers, std::vector<std::string>{});
    // The two formats differ on failure: the interstitial's callback still runs, so the game can
    // go on, while the rewarded one is left uncalled.
    EXPECT_EQ(closed, 1) << "an interstitial that fails goes on as if closed";
    EXPECT_EQ(CountEvents("ad_display_failed rewarded"), 1u);
    EXPECT_EQ(CountEvents("ad_display_failed interstitial"), 1u);
    EXPECT_EQ(CountEvents("ad_shown rewarded") + CountEvents("ad_shown interstitial"), 0u);
}

// The strip is 90 units high on a canvas 640 units wide and scales with the screen's width: at
// 1080 pixels the factor is 1.6875, which gives 151.875 pixels.
TEST_F(NetworkTest, TheBannerIsAStripAlongTheBottomAndNoneWhenTheRemoteSwitchIsOff) {
    struct Row {
        const char* remote;
        glm::ivec2 screen;
        bool banner;
        float heightPx;
    } rows[] = {{"", {640, 1136}, true, 90},
                {"", {1080, 1920}, true, 90 * 1080.0f / 640},
                {"0", {640, 1136}, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.remote) + " " + std::to_string(row.screen.x));
        Restart();
        // Set after Restart, which builds a new engine with its own Screen, and before UpLocal, so
        // the banner is made for this size.
        engine->Service<wag::Screen>().sizePx = row.screen;
        AdSettings settings;
        settings.remote["ads_banner_3"] = row.remote;
        UpLocal(settings);
        EXPECT_EQ(CountEvents("banner_shown banner"), row.banner ? 1u : 0u);
        wag::SceneObject* banner = local->Banner();
        ASSERT_EQ(banner != nullptr, row.banner);
        if (!banner) continue;
        auto* strip = banner->GetComponentInChildren<wag::UiImage>()->GetComponent<wag::RectTransform>();
        const float scale = float(row.screen.x) / 640;
        EXPECT_NEAR(strip->Size().x * scale, float(row.screen.x), 0.5f);
        EXPECT_NEAR(strip->Size().y * scale, row.heightPx, 0.5f);
        EXPECT_NEAR(local->BannerHeightPx(), row.heightPx, 0.5f);
        // Screen y is measured from the top, so the bottom edge lies at the screen's height, 1136
        // in the first row.
        EXPECT_NEAR(strip->ScreenPosition().y, float(row.screen.y), 0.5f)
            << "its foot on the screen's bottom";
        // Hiding switches the same object off and showing switches it on again, so the pointer
        // taken above stays usable throughout.
        MaxManager::HideBannerAds();
        EXPECT_FALSE(banner->ActiveSelf());
        MaxManager::ShowBannerAds();
        EXPECT_TRUE(banner->ActiveSelf());
    }
}
