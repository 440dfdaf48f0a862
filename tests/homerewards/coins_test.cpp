// The coin shower: coins paid and saved at once, one flying coin per ten (at most 80), the label
// counting up one per arriving coin and the last one setting the true total.
#include "game/ui/HapticManager.h"
#include "tests/homerewards/RewardsFixture.h"

#include <set>
#include <string>

namespace rewardstest {
namespace {

class CoinsTest : public RewardsTest {
protected:
    void StartWith(int money) {
        User::data().money = money;
        board->Setup();
    }
    // Runs until every coin has landed. Each frame, the label must read `shown` plus the coins landed
    // so far while fewer than `total` have, and `money` from the `total`-th on. How many frames
    // broke that is returned (coins may land together, so the frame is the unit, not the coin).
    int LandAll(int shown, int total, int money, int limit = 240) {
        int landed = 0, wrong = 0;
        for (int i = 0; i < limit && CoinsInFlight() > 0; ++i) {
            const int before = CoinsInFlight();
            Frames(1);
            landed += before - CoinsInFlight();
            const int expected = landed < total ? shown + landed : money;
            if (label->Text() != std::to_string(expected)) {
                ADD_FAILURE() << "after " << landed << " coins the label reads " << label->Text() << ", not "
                              << expected;
                ++wrong;
            }
        }
        EXPECT_EQ(CoinsInFlight(), 0) << "coins still flying";
        return wrong;
    }
};

TEST_F(CoinsTest, CountsUpFromTheShownValueAndTheLastCoinSetsTheTotal) {
    StartWith(100);
    board->GetCurrency(uiParent->GetTransform(), 45);
    EXPECT_EQ(User::data().money, 145);
    EXPECT_EQ(label->Text(), "100") << "the label waits for the coins";
    EXPECT_EQ(CoinsInFlight(), 4);
    EXPECT_EQ(LandAll(100, 4, 145), 0);
    EXPECT_EQ(label->Text(), "145");
    EXPECT_TRUE(board->m_Animation->IsPlaying()) << "the last coin bumps the counter";
    EXPECT_EQ(coins, (std::vector<Payout>{{45, 145}}));
}

TEST_F(CoinsTest, CoinsPerAmount) {
    struct Case {
        int amount, coins;
    };
    for (const Case c : {Case{5, 0}, {9, 0}, {10, 1}, {500, 50}, {799, 79}, {800, 80}, {5000, 80}}) {
        SCOPED_TRACE(c.amount);
        StartWith(7);
        coins.clear();
        board->GetCurrency(uiParent->GetTransform(), c.amount);
        EXPECT_EQ(board->currencyTotal, c.coins);
        EXPECT_EQ(CoinsInFlight(), c.coins);
        EXPECT_EQ(coins, (std::vector<Payout>{{c.amount, 7 + c.amount}}));
        Seconds(1.2);
        EXPECT_EQ(CoinsInFlight(), 0);
        EXPECT_EQ(board->currencyCount, c.coins);
        // With no coin to land the label keeps its old value until the next refresh.
        EXPECT_EQ(label->Text(), std::to_string(c.coins == 0 ? 7 : 7 + c.amount));
        User::ResetForTests(); // read back what was saved
        EXPECT_EQ(User::data().money, 7 + c.amount);
    }
}

TEST_F(CoinsTest, CoinsBurstOutThenFlyToTheCounter) {
    StartWith(0);
    board->GetCurrency(uiParent->GetTransform(), 30);
    auto* coin = uiParent->GetTransform().Child(0)->Object().GetComponent<wag::RectTransform>();
    const glm::vec2 start = coin->ScreenPosition();
    Frames(12); // 0.2 s: the burst has ended, the flight waits at least 0.1 s more
    const glm::vec2 burst = coin->ScreenPosition() - start;
    EXPECT_GT(glm::length(burst), 0.f);
    EXPECT_LE(std::abs(burst.x), 250.f);
    EXPECT_LE(std::abs(burst.y), 250.f);
    EXPECT_EQ(label->Text(), "0");
    // The flight ends on the counter: a coin a frame before it lands is close to it.
    const glm::vec2 counter = board->GetComponent<wag::RectTransform>()->ScreenPosition();
    float nearest = 1e9f;
    wag::Ref<wag::SceneObject> tracked(&coin->Object());
    while (tracked) {
        nearest = std::min(nearest, glm::length(coin->ScreenPosition() - counter));
        Frames(1);
    }
    EXPECT_LT(nearest, 30.f);
}

TEST_F(CoinsTest, CoinsLeaveOneByOne) {
    StartWith(0);
    board->GetCurrency(uiParent->GetTransform(), 200);
    std::set<int> landingFrames;
    int landed = 0;
    for (int i = 0; i < 120 && CoinsInFlight() > 0; ++i) {
        const int before = CoinsInFlight();
        Frames(1);
        if (CoinsInFlight() < before) landingFrames.insert(i);
        landed += before - CoinsInFlight();
    }
    EXPECT_EQ(landed, 20);
    EXPECT_GT(landingFrames.size(), 3u) << "the random waits spread the landings";
}

TEST_F(CoinsTest, ASecondShowerRestartsTheCountAndBothCountAgainstTheNewTotal) {
    StartWith(1000);
    board->GetCurrency(uiParent->GetTransform(), 300);
    // The second payout comes while the first one's coins are landing.
    ASSERT_TRUE(RunUntil([&] { return CoinsInFlight() <= 20; }));
    ASSERT_GT(CoinsInFlight(), 0);
    const int shown = std::stoi(label->Text());
    EXPECT_EQ(shown, 1000 + 30 - CoinsInFlight());
    board->GetCurrency(uiParent->GetTransform(), 200);
    EXPECT_EQ(board->currencyCount, 0);
    EXPECT_EQ(board->currencyTotal, 20);
    // Nineteen more coins of either shower count up, the twentieth shows the true total, and it stays.
    EXPECT_EQ(LandAll(shown, 20, 1500), 0);
    EXPECT_EQ(label->Text(), "1500");
    EXPECT_EQ(coins, (std::vector<Payout>{{300, 1300}, {200, 1500}}));
}

TEST_F(CoinsTest, VibratesOnceWhenTheSwitchIsOn) {
    struct Case {
        int stored; // -1: never set
        int pulses;
    };
    for (const Case c : {Case{-1, 1}, {1, 1}, {0, 0}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) wag::Store::SetInt(HapticManager::PREF_VIBRATION, c.stored);
        vibrations = 0;
        board->GetCurrency(uiParent->GetTransform(), 50);
        EXPECT_EQ(vibrations, c.pulses);
    }
}

TEST_F(CoinsTest, CoinsInFlightGoWithTheCounter) {
    StartWith(0);
    board->GetCurrency(uiParent->GetTransform(), 100);
    Frames(20);
    engine->Destroy(&board->Object());
    Frames(1);
    EXPECT_EQ(CoinsInFlight(), 0) << "no coin is left hanging where the counter was";
}

TEST_F(CoinsTest, AddOneAndSetup) {
    StartWith(42);
    EXPECT_EQ(label->Text(), "42");
    board->AddOne();
    EXPECT_EQ(label->Text(), "43");
    label->SetText("oops"); // a label that is no number counts from nothing
    board->AddOne();
    EXPECT_EQ(label->Text(), "1");
    board->RefreshUI();
    EXPECT_EQ(label->Text(), "42");
}

TEST_F(CoinsTest, TheCounterShowsTheCoinsWhenItFirstRuns) {
    User::data().money = 321;
    auto t = wag::Templates::FromText(CANVAS, "second canvas");
    wag::SceneObject* second = wag::Templates::Instantiate(*t);
    Frames(1);
    EXPECT_EQ(second->GetTransform().Find("Coins/Label")->Object().GetComponent<wag::UiText>()->Text(),
              "321");
}

} // namespace
} // namespace rewardstest
