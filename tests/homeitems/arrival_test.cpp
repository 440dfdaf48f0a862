// A new decoration or frame: the camera flies to its place, the model arrives, the camera turns back
// to the upgrade view facing it; and a second purchase during the first settles the first at once.
#include "ItemsFixture.h"

#include <glm/gtc/quaternion.hpp>

using namespace itemstest;

namespace {

class Arrival : public ItemsFixture {
protected:
    ItemSlot& Place(ItemManager& manager, int n) { return *manager.m_ItemSlots[size_t(n - 1)]; }
    glm::vec3 ViewOf(ItemSlot& slot) { return slot.m_CameraPosition->GetTransform().Position(); }
};

TEST_F(Arrival, NewDecorationPlaysThenTheCameraTurnsBackFacingIt) {
    BuildRoom();
    ItemSlot& place = Place(*decors, 3);
    decors->GetNewItem(3);
    EXPECT_EQ(ModelName(place), "none") << "nothing shows before the camera is there";
    Seconds(CameraControl::MOVE_DURATION + 0.05);
    EXPECT_LT(glm::distance(CameraTransform().Position(), ViewOf(place)), 0.05f);
    EXPECT_EQ(ModelName(place), "Decor 3");

    ASSERT_TRUE(RunUntil([&] { return Saw("received decor 3 at 3"); }));
    Seconds(ItemManager::CAMERA_BACK_DELAY / 2);
    EXPECT_LT(glm::distance(CameraTransform().Position(), ViewOf(place)), 0.01f)
        << "it lingers on the new item";

    ASSERT_TRUE(RunUntil([&] { return Saw("camera waiting"); }));
    const std::vector<std::string> expected = {"sound get_prize", "received decor 3 at 3", "camera waiting"};
    EXPECT_EQ(journal, expected);
    EXPECT_LT(glm::distance(CameraTransform().Position(), Room::UPGRADE_POS), 0.01f);
    glm::vec3 toPlace = place.GetTransform().Position() - Room::UPGRADE_POS;
    glm::vec3 forward = CameraTransform().Forward();
    toPlace.y = forward.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(toPlace), glm::normalize(forward)), 0.999f) << "it faces the new item";
}

TEST_F(Arrival, FrameGoesToThePlaceItsTableRowNames) {
    BuildRoom();
    frames->GetNewItem(6); // frame 6 hangs at place 2
    ASSERT_TRUE(RunUntil([&] { return Saw("camera waiting"); }));
    EXPECT_EQ(ModelName(Place(*frames, 2)), "Frame 6");
    EXPECT_TRUE(Saw("received frame 6 at 2"));
    for (int n : {1, 3, 4})
        EXPECT_EQ(ModelName(Place(*frames, n)), "none");
}

// Whatever the first arrival is doing when the second purchase comes (the flight, the grow, the
// pause before the camera turns back), it is finished at once with its completions, its camera
// return is dropped, and the second runs in full.
TEST_F(Arrival, SecondPurchaseDuringAnArrivalSettlesTheFirstAtOnce) {
    struct Case {
        const char* phase;
        double after;
        int second; // decoration 7 shares place 1 with decoration 1; 2 has its own
    };
    const Case cases[] = {
        {"flight", 0.5, 7}, {"grow", 1.3, 7}, {"pause", 2.0, 7},
        {"flight", 0.5, 2}, {"grow", 1.3, 2}, {"pause", 2.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + ", then decoration " + std::to_string(c.second));
        BuildRoom();
        ItemSlot& first = Place(*decors, 1);
        decors->GetNewItem(1);
        Seconds(c.after);
        ASSERT_FALSE(Saw("camera waiting"));
        decors->GetNewItem(c.second);
        Note("second asked");

        EXPECT_EQ(Count("received decor 1 at 1"), 1u);
        EXPECT_LT(IndexOf("received decor 1 at 1"), IndexOf("second"))
            << "the first finished before the second";
        EXPECT_EQ(ModelName(first), "Decor 1");
        EXPECT_FLOAT_EQ(Scale(first), 1.0f);
        EXPECT_LT(glm::distance(CameraTransform().Position(), ViewOf(first)), 0.01f)
            << "the first flight landed at once";

        const std::string second =
            "received decor " + std::to_string(c.second) + " at " + std::to_string(c.second == 7 ? 1 : 2);
        ASSERT_TRUE(RunUntil([&] { return Saw(second); }));
        ASSERT_TRUE(RunUntil([&] { return Saw("camera waiting"); }));
        Seconds(3);
        EXPECT_EQ(Count("camera waiting"), 1u) << "the first arrival's camera return was dropped";
        EXPECT_GT(IndexOf("camera waiting"), IndexOf(second));
        if (c.second == 7) {
            EXPECT_EQ(ModelName(first), "Decor 7");
        } else {
            EXPECT_EQ(ModelName(first), "Decor 1");
            EXPECT_EQ(ModelName(Place(*decors, 2)), "Decor 2");
        }
        engine->Destroy(room);
        Frames(1);
        journal.clear();
    }
}

// Closing the upgrade panel stops a pending camera return too.
TEST_F(Arrival, StopCameraDropsAPendingReturn) {
    BuildRoom();
    decors->GetNewItem(4);
    ASSERT_TRUE(RunUntil([&] { return Saw("received decor 4 at 4"); }));
    ItemManager::StopCamera();
    Seconds(ItemManager::CAMERA_BACK_DELAY + CameraControl::MOVE_DURATION + 0.5);
    EXPECT_FALSE(Saw("camera waiting"));
    EXPECT_LT(glm::distance(CameraTransform().Position(), ViewOf(Place(*decors, 4))), 0.01f);
}

// The shelf is not the upgrade panel's: stopping the camera leaves a tool's arrival growing on.
TEST_F(Arrival, StopCameraLeavesToolSlotsAlone) {
    BuildRoom();
    bool done = false;
    shelf->GetNewItem(2, [&] { done = true; });
    Seconds(CameraControl::MOVE_DURATION + 0.2);
    ToolSlot* slot = shelf->GetSlot(2);
    ASSERT_TRUE(slot && slot->m_Tween.IsActive());
    ItemManager::StopCamera();
    EXPECT_TRUE(slot->m_Tween.IsActive());
    EXPECT_LT(Scale(*slot), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(Saw("received tool 2 at 2"));
}

// Without a camera controller the item simply arrives.
TEST_F(Arrival, WithoutACameraTheItemStillArrives) {
    BuildRoom(false);
    decors->GetNewItem(5);
    ASSERT_TRUE(RunUntil([&] { return Saw("received decor 5 at 5"); }));
    EXPECT_EQ(ModelName(Place(*decors, 5)), "Decor 5");
    EXPECT_TRUE(Saw("sound get_prize"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
