// The gift box as the home room offers it: up for a new player, opened for a video, and back only
// when the home room opens again three minutes after.
#include "HomeFixture.h"

using namespace wag;
using namespace wag::test;

TEST_F(HomeFixture, TheGiftBoxComesBackOnlyThreeMinutesAfterItWasOpened) {
    Boot();
    ASSERT_TRUE(Saw("gift box shown")) << "a new player's first box";
    journal.clear();
    TapInRoom("GiftBox");
    Video(true);
    ASSERT_TRUE(WaitFor("coins +500 = 500"));
    EXPECT_TRUE(Saw("gift box opened"));
    EXPECT_TRUE(Saw("video watched for gift_box"));
    EXPECT_EQ(Count("loaded Game"), 0u) << "a tap on the box is no start";

    struct Visit {
        int secondsLater; // the device clock moved on by this much before home opens again
        bool box;
    };
    for (const Visit v : {Visit{0, false}, Visit{170, false}, Visit{10, true}}) {
        SCOPED_TRACE(v.secondsLater);
        Device::AdvanceClock(std::chrono::seconds(v.secondsLater));
        Open(std::any());
        ASSERT_TRUE(WaitFor("StartUI shown"));
        EXPECT_EQ(Saw("gift box shown"), v.box);
    }
    // The box's coins are the player's for good.
    EXPECT_NE(Store::GetString(User::KEY).find("\"money\":500"), std::string::npos);
}
