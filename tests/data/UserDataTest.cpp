// The progress questions of the player record, against small fixture tables.
#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "tests/data/DataTestSupport.h"

#include <limits>
#include <map>
#include <set>

namespace {

// The fixture tables are small enough to work out by hand. Free tools are 1, 2 and 3, reward tools
// 10, 11 and 12, and slot 3 has only a reward tool.
class UserDataTest : public datatest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // Ids deliberately out of order: the table order decides what is bought next.
        WriteTable("Decors", R"([{"id": 3, "slotId": 1, "price": 100}, {"id": 1, "slotId": 2, "price": 200},
                                 {"id": 2, "slotId": 1, "price": 300}])");
        WriteTable("Frames",
                   R"([{"id": 1, "slotId": 1, "price": 150}, {"id": 2, "slotId": 1, "price": 400}])");
        WriteTable("Tools", R"([
            {"id": 1, "name": "A", "slotId": 1, "require_video": 0},
            {"id": 2, "name": "B", "slotId": 2, "require_video": 0},
            {"id": 3, "name": "A2", "slotId": 1, "require_video": 0},
            {"id": 10, "name": "G1", "slotId": 1, "require_video": 1},
            {"id": 11, "name": "G2", "slotId": 2, "require_video": 2},
            {"id": 12, "name": "G3", "slotId": 3, "require_video": 1}])");
    }
    // A new record for each test, built before SetUp writes the tables. Init is not called, so it
    // starts without even the starter tool, and the tests can count on empty lists.
    UserData user;
};

// Counters keep growing while template ids run from 1 to 56, or 1 to 10 for special levels. A
// plain remainder would be wrong at the end of a round: 112 % 56 is 0, but the level wanted is 56.
TEST_F(UserDataTest, LevelCountersWrapOntoTheTemplates) {
    struct Case {
        LevelType type;
        int counter;
        int expected;
    };
    const Case cases[] = {
        {LevelType::NORMAL, 1, 1},    {LevelType::NORMAL, 55, 55},  {LevelType::NORMAL, 56, 56},
        {LevelType::NORMAL, 57, 1},   {LevelType::NORMAL, 112, 56}, {LevelType::NORMAL, 113, 1},
        {LevelType::SPECIAL, 1, 1},   {LevelType::SPECIAL, 10, 10}, {LevelType::SPECIAL, 11, 1},
        {LevelType::SPECIAL, 20, 10},
    };
    for (const auto& c : cases) {
        // The counter not under test stays at 1, so reading the wrong one shows in each case that
        // expects another id.
        user.current_normal_level = c.type == LevelType::NORMAL ? c.counter : 1;
        user.current_special_level = c.type == LevelType::SPECIAL ? c.counter : 1;
        EXPECT_EQ(user.GetCurrentLevelId(c.type), c.expected) << "counter " << c.counter;
        // The two direct getters must agree with the one that takes a type.
        int direct = c.type == LevelType::NORMAL ? user.CurrentNormalLevelId() : user.CurrentSpecialLevelId();
        EXPECT_EQ(direct, c.expected);
    }
}

TEST_F(UserDataTest, UpgradesAreSoldInTableOrderUntilNoneIsLeft) {
    // Table order, not id order: sorted by id, the first on sale would be 1.
    EXPECT_EQ(user.GetLockedDecors(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(user.NextDecorId(), 3);
    EXPECT_EQ(user.NextDecorPrice(), 100);
    // The level is one more than the number of items owned: 1 with none, 2 after the first, 4 with
    // all three.
    EXPECT_EQ(user.CurrentDecorLevel(), 1);

    user.UnlockDecor(3);
    user.UnlockDecor(3); // twice is once
    EXPECT_EQ(user.unlocked_decors, (std::vector<int>{3}));
    EXPECT_TRUE(user.IsDecorUnlocked(3));
    EXPECT_EQ(user.NextDecorId(), 1);
    EXPECT_EQ(user.NextDecorPrice(), 200);
    EXPECT_EQ(user.CurrentDecorLevel(), 2);

    user.UnlockDecor(1);
    user.UnlockDecor(2);
    EXPECT_TRUE(user.GetLockedDecors().empty());
    // With nothing left to buy, both the id and the price are 0. Code that compares money with the
    // price has to tell this apart from a free item.
    EXPECT_EQ(user.NextDecorId(), 0);
    EXPECT_EQ(user.NextDecorPrice(), 0);
    EXPECT_EQ(user.CurrentDecorLevel(), 4);

    // Frames keep their own list and level, so owning all decorations changes nothing here.
    user.UnlockFrame(1);
    EXPECT_EQ(user.GetLockedFrames(), (std::vector<int>{2}));
    EXPECT_EQ(user.NextFrameId(), 2);
    EXPECT_EQ(user.NextFramePrice(), 400);
    EXPECT_EQ(user.CurrentFrameLevel(), 2);
    EXPECT_TRUE(user.IsFrameUnlocked(1));
    EXPECT_FALSE(user.IsFrameUnlocked(2));
}

TEST_F(UserDataTest, CanBuyUpgradeWhenEitherNextPriceIsCovered) {
    // Next decoration costs 100 (or nothing when all are owned), next frame 150.
    struct Case {
        int money;
        bool allDecorsOwned;
        bool allFramesOwned;
        bool expected;
    };
    // With all decorations owned only the frame price counts, so 149 fails and 150 passes. With
    // everything owned the answer is false even for 100000, because the price of 0 for "none left"
    // must not count as covered.
    const Case cases[] = {
        {99, false, false, false}, {100, false, false, true}, {150, false, false, true},
        {0, true, true, false},    {149, true, false, false}, {150, true, false, true},
        {100, false, true, true},  {99, false, true, false},  {100000, true, true, false},
    };
    for (const auto& c : cases) {
        // Both lists are replaced outright, since the same record serves all cases.
        user.unlocked_decors = c.allDecorsOwned ? std::vector<int>{3, 1, 2} : std::vector<int>{};
        user.unlocked_frames = c.allFramesOwned ? std::vector<int>{1, 2} : std::vector<int>{};
        user.money = c.money;
        EXPECT_EQ(user.CanBuyUpgrade(), c.expected)
            << "money " << c.money << " decors owned " << c.allDecorsOwned << " frames owned "
            << c.allFramesOwned;
    }
}

// The order of unlocking decides what a slot shows, not the order of the table or the size of the
// id.
TEST_F(UserDataTest, SlotsShowTheLastUnlockedItemOfTheirSlot) {
    EXPECT_EQ(user.GetDecorForSlot(1), 0);
    user.UnlockDecor(2);
    user.UnlockDecor(1);
    user.UnlockDecor(3); // slot 1 again, unlocked later than 2
    // Slot 1 holds 2 and 3, unlocked in that order. The last in the table and the highest id would
    // both give 2, so 3 can come only from the unlock order.
    EXPECT_EQ(user.GetDecorForSlot(1), 3);
    EXPECT_EQ(user.GetDecorForSlot(2), 1);
    EXPECT_EQ(user.GetDecorForSlot(5), 0);

    user.UnlockFrame(2);
    user.UnlockFrame(1);
    EXPECT_EQ(user.GetFrameForSlot(1), 1);

    user.UnlockTool(3);
    user.UnlockTool(1);
    // The second unlock of tool 1 must neither add it again nor move it.
    user.UnlockTool(1);
    EXPECT_EQ(user.unlocked_tools, (std::vector<int>{3, 1}));
    EXPECT_EQ(user.GetToolForSlot(1), 1);
    // Nothing owned in slot 2 gives 0, while the basic tool two lines on is 2: one query looks at
    // what is owned, the other at the table alone.
    EXPECT_EQ(user.GetToolForSlot(2), 0);
    EXPECT_EQ(user.GetBasicToolForSlot(1), 1) << "first of the slot in the table, owned or not";
    EXPECT_EQ(user.GetBasicToolForSlot(2), 2);
    // Slot 3 has no free tool, so its basic tool is the reward tool 12.
    EXPECT_EQ(user.GetBasicToolForSlot(3), 12);
    EXPECT_EQ(user.GetBasicToolForSlot(4), 0);
}

TEST_F(UserDataTest, ToolCollectionQueries) {
    user.unlocked_tools = {1};
    EXPECT_FALSE(user.AllFreeToolUnlocked());
    user.unlocked_tools = {1, 2, 3};
    EXPECT_TRUE(user.AllFreeToolUnlocked());
    EXPECT_FALSE(user.AllRewardToolUnlocked());

    // Only locked reward tools come out, each of them eventually.
    user.unlocked_tools = {1, 2, 3, 11};
    // A fixed seed gives the same draws in each run, so the counts below cannot fail by chance.
    wag::Random::Seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i)
        ++seen[user.GetRandomGoldenTool()];
    // Tool 11 is owned, which leaves 10 and 12. This check has to come before the next two, as
    // seen[10] would itself insert a missing key. An even split of 200 draws is 100 each, so a
    // bound of 50 leaves ample room.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[10], 50);
    EXPECT_GT(seen[12], 50);

    user.unlocked_tools = {1, 2, 3, 10, 11, 12};
    EXPECT_TRUE(user.AllRewardToolUnlocked());
    wag::LogCapture log;
    // With no locked reward tool left the draw returns 0 and logs an error, so callers ask
    // AllRewardToolUnlocked first.
    EXPECT_EQ(user.GetRandomGoldenTool(), 0);
    EXPECT_TRUE(log.HasError("GetRandomGoldenTool"));

    WriteTable("Tools", R"([{"id": 1, "name": "A", "slotId": 1, "require_video": 0}])");
    // The tools were already loaded by the queries above, so the new file is read only after a
    // reset.
    Tools::ResetForTests();
    EXPECT_TRUE(UserData().AllRewardToolUnlocked()) << "no reward tools at all";
}

// The bound is inclusive: one second early gives false, the exact moment gives true.
TEST_F(UserDataTest, GiftBoxIsOfferedFromTheGiftTimeOn) {
    const DateTime::Seconds t{std::chrono::seconds(1'700'000'000)};
    user.next_gift_time = DateTime(t);
    const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {1, true}, {-180, false}, {3600, true}};
    for (auto [offset, expected] : cases) {
        // Only the clock moves between cases; the stored gift time stays at t.
        DateTime::SetNowForTests(t + std::chrono::seconds(offset));
        EXPECT_EQ(user.ShowGiftBox(), expected) << "offset " << offset;
    }
}

TEST_F(UserDataTest, RewardedVideoMilestonesFireOnceEach) {
    std::vector<std::string> calls;
    // The callback reads the count as it runs, so "5 at 5" shows that the counter is raised before
    // the callback is called.
    UserData::OnWatchedRewarded5 = [&] {
        calls.push_back("5 at " + std::to_string(user.reward_video_watched));
    };
    UserData::OnWatchedRewarded15 = [&] {
        calls.push_back("15 at " + std::to_string(user.reward_video_watched));
    };
    std::vector<int> events;
    int listener = wag::Events::AddListener([&](std::string_view kind, const wag::Json& fields) {
        if (kind == "rewarded_videos_watched") events.push_back(fields["count"].get<int>());
    });
    // Twenty videos go past both milestones, so a callback that also fired at 10 or 20 would add
    // entries.
    for (int i = 0; i < 20; ++i)
        user.RewardedWatched();
    wag::Events::RemoveListener(listener);
    // These callbacks are static and hold references to locals of this test. Left set, they would
    // be called with dangling references by a later test.
    UserData::OnWatchedRewarded5 = nullptr;
    UserData::OnWatchedRewarded15 = nullptr;

    EXPECT_EQ(user.reward_video_watched, 20);
    EXPECT_EQ(calls, (std::vector<std::string>{"5 at 5", "15 at 15"}));
    EXPECT_EQ(events, (std::vector<int>{5, 15}));
    EXPECT_FALSE(wag::Store::HasKey(User::KEY)) << "counting does not save";

    user.reward_video_watched = std::numeric_limits<int>::max(); // a stored record can say so
    // One more than the largest int would be signed overflow, which is undefined, so the count
    // must stay where it is.
    user.RewardedWatched();
    EXPECT_EQ(user.reward_video_watched, std::numeric_limits<int>::max()) << "the count stops, never wraps";
}

} // namespace
