// The upgrade panel's buttons: what they show for each state of the player's coins, and what a tap
// gives, for coins or for a rewarded video.
#include "ItemsFixture.h"
#include "tests/ads/AdsFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/home/items/UpgradeButton.h"
#include "game/home/rewards/CurrencyBoard.h"

using namespace itemstest;

namespace {

// The two sprite paths go into m_IconSprites in this order, coin first and video second; the
// refresh test compares the shown icon's path with them.
constexpr const char* COIN_SPRITE = "Sprites/UI/Paw";    // 64 x 64
constexpr const char* VIDEO_SPRITE = "Sprites/UI/Badge"; // 112 x 112

// Each test fills User::data() first, then calls BuildPanel, and calls VideoReady only when the
// tap is to end in a video. Both helpers clear the journal, so a test sees only the lines written
// after its setup.
class Upgrade : public ItemsFixture {
protected:
    // Gives the scene JSON of one UI object. The components come in by value, so putting the rect
    // in front changes only this copy.
    Json Ui(const std::string& name, Json components, Json children = Json::array()) {
        const Json rect = {{"type", "RectTransform"}, {"m_SizeDelta", Json::array({10, 10})}};
        components.insert(components.begin(), rect);
        return {{"name", name}, {"layer", 5}, {"components", components}, {"children", children}};
    }
    // The room, a coin counter and one button of the given type on a canvas.
    UpgradeButton* BuildPanel(const std::string& type) {
        BuildRoom();
        // References are paths from the button's own object: "." is the object itself, and
        // "Level", "Price", "Max" and "Icon" are its children. m_OnClick leads to OnButtonTap on
        // the same object, which is what lets Click() stand for a tap. "Max" starts inactive, so a
        // test that finds it shown knows the button switched it on.
        Json button =
            Ui("Button",
               Json::array({{{"type", "UiImage"}},
                            {{"type", "Button"},
                             {"m_OnClick", Json::array({{{"target", "."}, {"operation", "OnButtonTap"}}})}},
                            {{"type", type},
                             {"m_Background", "."},
                             {"m_Level", "Level"},
                             {"m_Price", "Price"},
                             {"m_MaxLevel", "Max"},
                             {"m_Icon", "Icon"},
                             {"m_IconSprites", Json::array({COIN_SPRITE, VIDEO_SPRITE})}}}),
               Json::array({Ui("Level", Json::array({{{"type", "UiText"}}})),
                            Ui("Price", Json::array({{{"type", "UiText"}}})),
                            Ui("Icon", Json::array({{{"type", "UiImage"}}})),
                            {{"name", "Max"}, {"active", false}}}));
        // The counter writes to the UiText on its own object, so a test reads the shown coins from
        // the canvas child "Coins".
        Json coins =
            Ui("Coins", Json::array({{{"type", "UiText"}}, {{"type", "CurrencyBoard"}, {"m_Text", "."}}}));
        Json canvas = {{"name", "Canvas"},
                       {"layer", 5},
                       {"components", Json::array({{{"type", "Canvas"}}})},
                       {"children", Json::array({button, coins})}};
        wag::SceneObject* ui = Build(canvas.dump());
        // Callers check the returned pointer with ASSERT_TRUE before using it, since a failed
        // build ends here.
        if (!ui) return nullptr;
        Frames(1);
        journal.clear();
        // The lookup goes by the base class, so the same line finds a decor button or a frame
        // button.
        return ui->FindChild("Button")->GetComponent<UpgradeButton>();
    }
    std::string Text(wag::SceneObject& under, const std::string& path) {
        // The path must name a child that carries a UiText.
        return under.FindChild(path)->GetComponent<wag::UiText>()->Text();
    }
    bool Shown(wag::SceneObject& under, const std::string& path) {
        return under.FindChild(path)->ActiveSelf();
    }

    // The ad manager over a fake service with a video loaded.
    adstest::FakeAdService& VideoReady() {
        auto service = std::make_unique<adstest::FakeAdService>();
        // Keep the plain pointer before the move, because MaxManager owns the service afterwards.
        fake = service.get();
        MaxManager::SetServiceForTests(std::move(service));
        engine->CreateObject("MaxManager")->AddComponent<MaxManager>();
        Frames(1);
        AdConfiguration configuration;
        configuration.consentDialogState = AdConfiguration::ConsentDialogState::DoesNotApply;
        // The fake does not report its start by itself, so the test sends the answer, with a
        // configuration that calls for no consent dialog. The frames after it let the manager act
        // on that and on the ready video.
        fake->Notifications().onSdkInitialized(configuration);
        fake->rewardedReady = true;
        Frames(2);
        journal.clear();
        return *fake;
    }
    // Plays the end of a video as the ad service reports it: the reward, if earned, comes before
    // the hidden notice, and the hidden notice comes either way. The wait runs half a second past
    // LATE_REWARD_WAIT, so a video closed without a reward is settled too before the test checks
    // anything.
    void AnswerVideo(bool watched) {
        if (watched)
            fake->Notifications().onRewardedReceivedReward(MaxManager::rewardedAdUnitId, {"coins", 1}, {});
        fake->Notifications().onRewardedHidden(MaxManager::rewardedAdUnitId, {});
        Seconds(MaxManager::LATE_REWARD_WAIT + 0.5);
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : journal)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    // Not owned, and null until VideoReady has run.
    adstest::FakeAdService* fake = nullptr;
};

// Both ends are included: Range(1, 12) gives twelve ids. A start above the end gives an empty
// list.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id)
        ids.push_back(id);
    return ids;
}

// The price beside a coin when the player can pay it (exactly too), "FREE" beside a video when not,
// and the max-level badge once everything is bought; the level label in every state.
TEST_F(Upgrade, RefreshShowsThePriceTheVideoOfferOrTheMaxLevel) {
    struct Case {
        const char* what;
        const char* type;
        std::vector<int> owned;
        int money;
        std::string price; // "" when the price is hidden
        const char* sprite;
        float scale;
        int size;
        std::string level;
    };
    // The level label reads one more than the number owned: none gives "1", {1, 2} gives "3", all
    // twelve decorations give "13". 199 and 200 coins stand on either side of the first
    // decoration's price. The two icon scales bring sprites of different size to nearly the same
    // width, 64 * 0.7 = 44.8 and 112 * 0.41 = 45.92.
    const Case cases[] = {
        {"all bought", "UpgradeDecorButton", Range(1, 12), 5000, "", nullptr, 0, 0, "13"},
        {"short of coins", "UpgradeDecorButton", {}, 199, "FREE", VIDEO_SPRITE, 0.41f, 112, "1"},
        {"exactly the price", "UpgradeDecorButton", {}, 200, "200", COIN_SPRITE, 0.7f, 64, "1"},
        {"more than the price", "UpgradeDecorButton", {1, 2}, 1000, "450", COIN_SPRITE, 0.7f, 64, "3"},
        {"frames, all bought", "UpgradeFrameButton", Range(1, 8), 0, "", nullptr, 0, 0, "9"},
        {"frames, short", "UpgradeFrameButton", {1}, 10, "FREE", VIDEO_SPRITE, 0.41f, 112, "2"},
        {"frames, enough", "UpgradeFrameButton", {}, 300, "250", COIN_SPRITE, 0.7f, 64, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A reference to the live user data, so the assignment at the end of the loop resets the
        // player for the next case.
        UserData& user = User::data();
        (std::string(c.type) == "UpgradeDecorButton" ? user.unlocked_decors : user.unlocked_frames) = c.owned;
        user.money = c.money;
        UpgradeButton* button = BuildPanel(c.type);
        ASSERT_TRUE(button);
        wag::SceneObject& o = button->Object();
        button->Refresh();
        // An empty price marks the all-bought cases. Their null sprite and zero sizes are never
        // compared, because the icon checks run only when something is for sale.
        const bool forSale = !c.price.empty();
        EXPECT_EQ(o.GetComponent<wag::Button>()->Interactable(), forSale);
        EXPECT_EQ(Shown(o, "Price"), forSale);
        EXPECT_EQ(Shown(o, "Icon"), forSale);
        EXPECT_EQ(Shown(o, "Max"), !forSale);
        EXPECT_EQ(Text(o, "Level"), c.level);
        if (forSale) {
            EXPECT_EQ(Text(o, "Price"), c.price);
            wag::SceneObject& icon = *o.FindChild("Icon");
            EXPECT_EQ(icon.GetComponent<wag::UiImage>()->m_Sprite.Path(), c.sprite);
            EXPECT_FLOAT_EQ(icon.GetTransform().LocalScale().x, c.scale);
            EXPECT_EQ(icon.GetComponent<wag::RectTransform>()->m_SizeDelta, glm::vec2(float(c.size)));
        }
        engine->Destroy(room);
        // The parent is the canvas, so the coin counter goes together with the button. The frame
        // after it lets the removal happen before the next case builds a new room and panel.
        engine->Destroy(o.Parent());
        Frames(1);
        user = UserData();
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Coins equal to the price buy it and leave none; the new decoration arrives at its place, the coin
// counter and the saved game follow at once.
TEST_F(Upgrade, TapWithExactlyThePriceSpendsEveryCoin) {
    User::data().money = 200;
    UpgradeButton* button = BuildPanel("UpgradeDecorButton");
    ASSERT_TRUE(button);
    button->Object().GetComponent<wag::Button>()->Click(); // as a tap would, through m_OnClick
    EXPECT_EQ(User::data().money, 0);
    EXPECT_EQ(User::data().unlocked_decors, std::vector<int>{1});
    EXPECT_EQ(Text(*button->Object().Parent(), "Coins"), "0");
    EXPECT_TRUE(Saw("vibrate"));
    EXPECT_TRUE(Saw("saved"));
    EXPECT_TRUE(Saw("bought decor 1 with coins"));
    EXPECT_TRUE(MaxManager::OnRewardedVideoCompleted == nullptr) << "no video was asked for";
    // The purchase is booked within the click, but the decoration arrives some frames later, so
    // this one check has to wait.
    ASSERT_TRUE(RunUntil([&] { return Saw("received decor 1 at 1"); }));
}

// Short of coins the tap asks for a video; closed before its reward, nothing is given.
TEST_F(Upgrade, VideoClosedBeforeItsRewardGivesNothing) {
    // The first frame costs 250, so 150 coins are too few and the tap takes the video path.
    User::data().money = 150;
    UpgradeButton* button = BuildPanel("UpgradeFrameButton");
    ASSERT_TRUE(button);
    VideoReady();
    button->OnButtonTap();
    EXPECT_EQ(fake->Count("show rewarded"), 1u);
    AnswerVideo(false);
    const UserData& user = User::data();
    EXPECT_EQ(user.money, 150);
    EXPECT_TRUE(user.unlocked_frames.empty());
    EXPECT_EQ(user.reward_video_watched, 0);
    EXPECT_FALSE(Saw("saved"));
    EXPECT_TRUE(Lines("bought").empty());
    // This prefix covers both upgrade_decor and upgrade_frame events.
    EXPECT_TRUE(Lines("analytics upgrade").empty());
    EXPECT_TRUE(Lines("analytics reward_video_watched").empty());
    // An upgrade arrives with a delay after it is given, so time must pass before a missing
    // "received" line proves anything.
    Seconds(3);
    EXPECT_TRUE(Lines("received").empty());
}

// Watched to its reward, the upgrade is given free, counted and told to analytics.
TEST_F(Upgrade, WatchedVideoGivesTheUpgradeForNoCoins) {
    User::data().money = 150;
    UpgradeButton* button = BuildPanel("UpgradeFrameButton");
    ASSERT_TRUE(button);
    VideoReady();
    button->OnButtonTap();
    EXPECT_EQ(fake->Count("show rewarded"), 1u);
    EXPECT_TRUE(User::data().unlocked_frames.empty()) << "nothing before the answer";
    AnswerVideo(true);
    const UserData& user = User::data();
    EXPECT_EQ(user.money, 150) << "a video never costs coins";
    EXPECT_EQ(user.unlocked_frames, std::vector<int>{1});
    EXPECT_EQ(user.reward_video_watched, 1);
    EXPECT_TRUE(Saw("saved"));
    EXPECT_TRUE(Saw("bought frame 1 with video"));
    // Comparing the whole list also proves the event went out exactly once.
    EXPECT_EQ(Lines("analytics reward_video_watched"),
              std::vector<std::string>{"analytics reward_video_watched placements=upgrade"});
    EXPECT_EQ(Lines("analytics upgrade_frame"),
              std::vector<std::string>{"analytics upgrade_frame upgrade_frame=1"});
    ASSERT_TRUE(RunUntil([&] { return Saw("received frame 1 at 1"); }));
}

// The analytics event names the decoration or frame just unlocked, not the next one on sale.
TEST_F(Upgrade, AnalyticsEventCarriesTheIdJustUnlocked) {
    struct Case {
        const char* type;
        std::vector<int> decors, frames;
        std::string line;
    };
    const Case cases[] = {
        {"UpgradeDecorButton", {1, 2, 3}, {}, "analytics upgrade_decor upgrade_decor=4"},
        {"UpgradeFrameButton", {}, {1}, "analytics upgrade_frame upgrade_frame=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        UserData& user = User::data();
        user.unlocked_decors = c.decors;
        user.unlocked_frames = c.frames;
        // Enough coins for either upgrade, so the tap buys at once and no video has to be set up.
        user.money = 100000;
        UpgradeButton* button = BuildPanel(c.type);
        ASSERT_TRUE(button);
        button->OnButtonTap();
        Frames(3); // app events go out once the service is up
        // Cuts the line down to the event name. "analytics" fills positions 0 to 8 and its space
        // is at 9, so a search from 10 finds the second space: for the first case that is 23,
        // which leaves "analytics upgrade_decor". An event with a wrong id still matches this
        // prefix and fails the comparison below.
        const std::string prefix = c.line.substr(0, c.line.find(' ', 10));
        EXPECT_EQ(Lines(prefix), std::vector<std::string>{c.line});
        engine->Destroy(room);
        engine->Destroy(button->Object().Parent());
        Frames(1);
        journal.clear();
        user = UserData();
    }
}

// Everything bought: a tap does nothing at all, not even a buzz.
TEST_F(Upgrade, TapWhenEverythingIsBoughtDoesNothing) {
    User::data().unlocked_decors = Range(1, 12);
    // Plenty of coins, so only the full list of decorations can be what stops the purchase.
    User::data().money = 9000;
    UpgradeButton* button = BuildPanel("UpgradeDecorButton");
    ASSERT_TRUE(button);
    // Called directly, past the Button that is not interactable in this state, so the handler
    // itself has to refuse.
    button->OnButtonTap();
    // Gives any delayed effect time to reach the journal before it is checked for being empty.
    Seconds(1);
    EXPECT_EQ(User::data().money, 9000);
    EXPECT_TRUE(journal.empty()) << journal.front();
}

} // namespace
