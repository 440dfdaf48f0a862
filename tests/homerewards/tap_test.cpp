// Taps in the room: a tap on the gift box opens it, a tap anywhere else starts the level, a drag of
// 10 pixels or more does neither, and a press on the interface is not the room's.
#include "tests/homerewards/RewardsFixture.h"

namespace rewardstest {
namespace {

class TapTest : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        PlaceHome();
        PlaceGiftManager().ShowGiftBox();
        Frames(1);
        ASSERT_NE(Box(), nullptr);
    }
    static constexpr glm::vec2 ROOM{500, 500}; // the wall beside the box
    static constexpr glm::vec2 ON_PANEL{100, 1000};
};

TEST_F(TapTest, TapsAndDrags) {
    struct Case {
        const char* name;
        bool onBox;
        glm::vec2 drag;
        bool opens, starts;
    };
    const Case cases[] = {
        {"tap on the box", true, {0, 0}, true, false},
        {"box, 9 px both ways", true, {9, -9}, true, false},
        {"box, 10 px across", true, {10, 0}, false, false},
        {"box, 10 px down", true, {0, 10}, false, false},
        {"box, 10 px back", true, {-10, 0}, false, false},
        {"tap in the room", false, {0, 0}, false, true},
        {"room, 9 px", false, {0, -9}, false, true},
        {"room, 10 px", false, {0, -10}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->calls.clear();
        fake->rewardedReady = true;
        Tap(c.onBox ? BoxOnScreen() : ROOM, c.drag);
        EXPECT_EQ(fake->Count("show rewarded"), c.opens ? 1u : 0u);
        EXPECT_EQ(StartTapped(), c.starts);
        CallOffStart();
        if (c.opens) {
            EXPECT_EQ(gifts->m_TempGiftBox.Get(), nullptr) << "a tap uses up the box it hit";
            CloseEarly();
        }
    }
}

TEST_F(TapTest, TheBalloonIsPartOfTheBox) {
    Tap(OnScreen(Box()->GetTransform().Find("Float/Gift/Balloon")->Position()));
    EXPECT_EQ(fake->Count("show rewarded"), 1u);
}

TEST_F(TapTest, APressOnTheInterfaceIsIgnored) {
    // A drag in the room leaves its press as the one remembered.
    Tap(ROOM, {40, 0});
    ASSERT_FALSE(StartTapped());
    Tap(ON_PANEL);
    EXPECT_EQ(gifts->m_PressPosition, glm::vec3(ROOM, 0)) << "the panel's press is not remembered";
    EXPECT_FALSE(StartTapped()) << "its release is far from the remembered press";
    EXPECT_EQ(fake->Count("show rewarded"), 0u);
    // Nor does a gesture that began on the panel, even released beside the remembered press:
    // closing something over the room must not also start the level.
    input.Press(ON_PANEL);
    Frames(1);
    input.Move(ROOM + glm::vec2(3, 3));
    Frames(1);
    input.Release();
    Frames(1);
    EXPECT_FALSE(StartTapped());
    Tap(ROOM);
    EXPECT_TRUE(StartTapped()) << "the next tap in the room is one";
}

TEST_F(TapTest, APressThatHitsNothingKeepsTheBoxItHitBefore) {
    // The box is pressed but dragged off, then a press on empty space (no body behind it) ends on
    // the same spot: the box from the earlier press is still the one the tap is for.
    const glm::vec2 box = BoxOnScreen();
    Tap(box, {0, 40});
    ASSERT_EQ(gifts->m_TempGiftBox.Get(), Box());
    const glm::vec2 sky{320, 20}; // above the wall: no body there
    Tap(sky);
    EXPECT_EQ(fake->Count("show rewarded"), 1u);
    EXPECT_FALSE(StartTapped());
}

} // namespace
} // namespace rewardstest
