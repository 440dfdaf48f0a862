// The gift box: up when the timer has run out, a rewarded video on a tap, and on a watched video the
// box pops, pays 500 coins once through the home screen and sets the next gift 3 minutes on.
#include "game/app/Const.h"
#include "tests/homerewards/RewardsFixture.h"

namespace rewardstest {
namespace {

class GiftTest : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        PlaceHome();
        StartMoney(1000);
    }
    void StartMoney(int money) {
        User::data().money = money;
        board->Setup();
    }
    // The home scene opens: a new manager puts the box up if it is due.
    GiftBox* OpenHome() {
        if (gifts) engine->Destroy(&gifts->Object());
        PlaceGiftManager().ShowGiftBox();
        Frames(1);
        return Box();
    }
    float IdleSpeed() { return Box()->m_Animation->State("Idle")->speed; }
    // The player watches the video to its reward, or closes it early.
    void Watch() {
        FakeReward();
        FakeRewardedHidden();
    }
};

TEST_F(GiftTest, ShowsWhenDueAndPlaysIdle) {
    ASSERT_TRUE(User::data().ShowGiftBox()) << "a new player's gift is due at once";
    GiftBox* box = OpenHome();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_State, GiftBoxState::SHOW);
    EXPECT_EQ(box->m_CurrentAnim, "Idle");
    EXPECT_TRUE(box->m_Animation->IsPlaying("Idle"));
    // The clip bobs the box under its balloon.
    wag::Transform& floating = *box->GetTransform().Find("Float");
    const glm::vec3 before = floating.LocalPosition();
    Frames(30);
    EXPECT_NE(floating.LocalPosition(), before);
    EXPECT_EQ(box->GetTransform().Parent(), &gifts->m_TablePos->GetTransform());
    EXPECT_EQ(giftEvents, (std::vector<std::string>{"shown"}));
    // Asking again with a live box makes no second one.
    gifts->ShowGiftBox();
    EXPECT_EQ(Box(), box);
    EXPECT_EQ(gifts->m_TablePos->GetTransform().ChildCount(), 1u);
    EXPECT_FALSE(m_log.HasError());
}

TEST_F(GiftTest, ShowGiftOnlyFromHide) {
    GiftBox* box = OpenHome();
    box->ShowGift("Open");
    EXPECT_EQ(box->m_CurrentAnim, "Idle");
    EXPECT_EQ(giftEvents.size(), 1u);
}

TEST_F(GiftTest, AClosedVideoResumesTheBoxAndItStaysTappable) {
    OpenHome();
    Tap(BoxOnScreen());
    EXPECT_EQ(fake->Count("show rewarded"), 1u);
    EXPECT_EQ(IdleSpeed(), 0.f) << "the box holds still while the video plays";
    CloseEarly();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->m_State, GiftBoxState::SHOW);
    EXPECT_EQ(IdleSpeed(), 1.f);
    EXPECT_EQ(User::data().money, 1000);
    fake->rewardedReady = true;
    Tap(BoxOnScreen());
    EXPECT_EQ(fake->Count("show rewarded"), 2u) << "a new tap asks again";
    EXPECT_FALSE(StartTapped());
}

TEST_F(GiftTest, NoVideoReadyKeepsTheBoxRunning) {
    OpenHome();
    fake->rewardedReady = false;
    Tap(BoxOnScreen());
    EXPECT_EQ(fake->Count("show rewarded"), 0u);
    EXPECT_EQ(IdleSpeed(), 1.f);
    EXPECT_EQ(Box()->m_State, GiftBoxState::SHOW);
}

TEST_F(GiftTest, AWatchedVideoPaysOnceSavesTheNextTimeAndRemovesTheBox) {
    OpenHome();
    wag::Ref<wag::SceneObject> boxObject(&Box()->Object());
    const int watchedBefore = User::data().reward_video_watched;
    Tap(BoxOnScreen());
    Watch();
    ASSERT_TRUE(boxObject);
    EXPECT_EQ(Box()->m_State, GiftBoxState::HIDE);
    EXPECT_TRUE(Box()->m_Animation->IsPlaying("Open"));
    EXPECT_EQ(giftEvents, (std::vector<std::string>{"shown", "opened"}));
    // The balloon pops and the lid flies off.
    wag::Transform& gift = *Box()->GetTransform().Find("Float/Gift");
    const float lidY = gift.Find("Box/Lid")->LocalPosition().y;
    Frames(24);
    EXPECT_FALSE(gift.Find("Balloon")->Object().ActiveSelf());
    EXPECT_GT(gift.Find("Box/Lid")->LocalPosition().y, lidY);
    // A late second answer or a tap on the opening box pays nothing more.
    Box()->OnGetReward(true);
    Tap(BoxOnScreen());
    EXPECT_EQ(User::data().reward_video_watched, watchedBefore + 1);
    Seconds(1.0);
    EXPECT_TRUE(coins.empty()) << "the coins come when the pop has played";
    Seconds(0.2);
    EXPECT_EQ(coins, (std::vector<Payout>{{Const::REWARD_MONEY_PER_BALLOON, 1500}}));
    const DateTime paidAt = DateTime::Now();
    Frames(1);
    EXPECT_FALSE(boxObject);
    EXPECT_EQ(Box(), nullptr);
    Seconds(3);
    EXPECT_EQ(coins.size(), 1u);
    EXPECT_EQ(fake->Count("show rewarded"), 1u);
    User::ResetForTests(); // what was saved
    EXPECT_EQ(User::data().money, 1500);
    // Three minutes from the payout (the clock counts whole seconds, and the payout was up to 0.2 s ago).
    const auto fromPay = User::data().next_gift_time.Moment() - paidAt.Moment();
    EXPECT_GE(fromPay, std::chrono::seconds(179));
    EXPECT_LE(fromPay, std::chrono::seconds(180));
}

TEST_F(GiftTest, WithoutAHomeScreenTheTimerStillMoves) {
    engine->Destroy(&home->Object());
    home = nullptr;
    OpenHome();
    Tap(BoxOnScreen());
    Watch();
    Seconds(2);
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(Box(), nullptr);
    EXPECT_FALSE(User::data().ShowGiftBox());
}

TEST_F(GiftTest, TheNextBoxComesAfterThreeMinutesOfTheGameClockAndNotBefore) {
    OpenHome();
    Tap(BoxOnScreen());
    Watch();
    Seconds(1.6);
    ASSERT_EQ(Box(), nullptr);
    const auto due = User::data().next_gift_time.Moment();
    struct Case {
        int secondsBeforeDue;
        bool shows;
    };
    for (const Case c : {Case{178, false}, {60, false}, {1, false}, {0, true}}) {
        SCOPED_TRACE(c.secondsBeforeDue);
        while (DateTime::Now().Moment() < due - std::chrono::seconds(c.secondsBeforeDue))
            Frames(1);
        EXPECT_EQ(OpenHome() != nullptr, c.shows);
    }
}

} // namespace
} // namespace rewardstest
