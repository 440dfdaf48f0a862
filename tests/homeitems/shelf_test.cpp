// The tool shelf: its grid numbering and positions, filling from the player record, and a won tool's
// arrival up to the camera's return to the shelf view.
#include "ItemsFixture.h"

using namespace itemstest;

namespace {

class Shelf : public ItemsFixture {
protected:
    // A bare shelf manager over the shipped slot template.
    ToolManager* MakeShelf(int rows, int columns, glm::vec3 start, glm::vec3 end) {
        Json text = {{"name", "Shelf"},
                     {"components", Json::array({{{"type", "ToolManager"},
                                                  {"m_Row", rows},
                                                  {"m_Column", columns},
                                                  {"m_ToolSlotParent", "Slots"},
                                                  {"m_ToolSlotPrefab", "Home/Items/ToolSlot"},
                                                  {"m_StartPosition", Vec(start)},
                                                  {"m_EndPosition", Vec(end)}}})},
                     {"children", Json::array({{{"name", "Slots"}}})}};
        wag::SceneObject* o = Build(text.dump());
        return o ? o->GetComponent<ToolManager>() : nullptr;
    }
};

// Numbered row by row from 1, placed from the start position towards the end; a grid that is not
// square tells rows from columns.
TEST_F(Shelf, NumbersSlotsRowByRowAndSpacesThemFromStartToEnd) {
    struct Case {
        int rows, columns, row, column, number;
        glm::vec3 position;
    };
    const glm::vec3 start{0.75f, 0.42f, -0.14f}, end{-0.75f, -0.78f, -0.14f};
    const Case cases[] = {
        {4, 4, 0, 0, 1, start},
        {4, 4, 1, 2, 7, {-0.25f, 0.02f, -0.14f}}, // row 2, column 3
        {4, 4, 0, 3, 4, {-0.75f, 0.42f, -0.14f}},
        {4, 4, 3, 0, 13, {0.75f, -0.78f, -0.14f}},
        {4, 4, 3, 3, 16, end},
        {2, 3, 1, 0, 4, {0.75f, -0.78f, -0.14f}},
        {2, 3, 0, 2, 3, {-0.75f, 0.42f, -0.14f}},
        {2, 3, 1, 1, 5, {0.0f, -0.78f, -0.14f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns) + " row " +
                     std::to_string(c.row) + " column " + std::to_string(c.column));
        ToolManager* manager = MakeShelf(c.rows, c.columns, start, end);
        ASSERT_TRUE(manager);
        manager->Setup();
        ASSERT_EQ(manager->m_ItemSlots.size(), size_t(c.rows * c.columns));
        ToolSlot* slot = manager->GetSlot(c.number);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->Object().Name(), "Tool Slot " + std::to_string(c.number));
        EXPECT_EQ(slot->m_SlotId, c.number);
        EXPECT_EQ(slot->GetTransform().Parent(), &manager->m_ToolSlotParent->GetTransform());
        const glm::vec3 at = slot->GetTransform().LocalPosition();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(at[axis], c.position[axis], 1e-4f) << "axis " << axis;
        engine->Destroy(&manager->Object());
        Frames(1);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Set up again (the home screen opened twice), the shelf is rebuilt, not doubled.
TEST_F(Shelf, SetupAgainRebuildsTheGrid) {
    ToolManager* manager = MakeShelf(4, 4, {0.75f, 0.42f, -0.14f}, {-0.75f, -0.78f, -0.14f});
    ASSERT_TRUE(manager);
    manager->Setup();
    manager->Setup();
    Frames(1);
    EXPECT_EQ(manager->m_ToolSlotParent->GetTransform().ChildCount(), 16u);
    EXPECT_EQ(engine->FindObjectsOfType<ToolSlot>().size(), 16u);
}

// Each slot shows the last tool the player owns for it, lit; the others stay empty, dark and shrunk.
TEST_F(Shelf, FillsEachSlotFromThePlayerRecord) {
    User::data().unlocked_tools = {1, 5, 20, 9}; // 20 is the golden soap, slot 5
    BuildRoom();
    struct Case {
        int slot;
        std::string model;
    };
    const Case cases[] = {{1, "Tool 1"}, {5, "Tool 20"}, {9, "Tool 9"}, {2, "none"}, {16, "none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        ToolSlot* slot = shelf->GetSlot(c.slot);
        ASSERT_TRUE(slot);
        EXPECT_EQ(ModelName(*slot), c.model);
        const bool owned = c.model != "none";
        EXPECT_EQ(slot->m_Light->ActiveSelf(), owned);
        EXPECT_FLOAT_EQ(Scale(*slot), owned ? 1.0f : 0.0f);
        if (owned) {
            EXPECT_EQ(slot->m_Item->GetTransform().Parent(), &slot->m_SlotParent->GetTransform());
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A won tool: the camera flies to its slot, the tool grows in with the sound, then the camera turns
// back to the shelf view, and only once it is there does the home screen hear of it.
TEST_F(Shelf, NewToolArrivesThenTheCameraReturnsToTheShelfBeforeTheCallback) {
    BuildRoom();
    ToolSlot* slot = shelf->GetSlot(3);
    ASSERT_TRUE(slot);
    shelf->GetNewItem(3, [this] { Note("done"); });
    EXPECT_EQ(ModelName(*slot), "none") << "nothing shows before the camera is there";
    Seconds(CameraControl::MOVE_DURATION + 0.05);
    const glm::vec3 view = slot->m_CameraPosition->GetTransform().Position();
    EXPECT_LT(glm::distance(CameraTransform().Position(), view), 0.05f);
    EXPECT_EQ(ModelName(*slot), "Tool 3");
    EXPECT_TRUE(slot->m_Light->ActiveSelf());
    EXPECT_TRUE(slot->m_ReceiveEffectGO) << "the arrival effect plays";
    ASSERT_TRUE(RunUntil([&] { return Saw("done"); }));
    EXPECT_LT(glm::distance(CameraTransform().Position(), Room::TOOL_POS), 0.01f);
    const std::vector<std::string> expected = {"sound get_prize", "received tool 3 at 3", "camera tool",
                                               "done"};
    EXPECT_EQ(journal, expected);
    EXPECT_FLOAT_EQ(Scale(*slot), 1.0f);
}

// The golden version of a tool replaces the plain one in the same slot.
TEST_F(Shelf, GoldenToolReplacesThePlainOneInItsSlot) {
    User::data().unlocked_tools = {1};
    BuildRoom();
    ToolSlot* slot = shelf->GetSlot(1);
    ASSERT_TRUE(slot && slot->m_Item);
    shelf->GetNewItem(19, [this] { Note("done"); });
    ASSERT_TRUE(RunUntil([&] { return Saw("done"); }));
    EXPECT_EQ(ModelName(*slot), "Tool 19");
    EXPECT_EQ(slot->m_SlotParent->GetTransform().ChildCount(), 1u) << "the plain model is gone";
    EXPECT_TRUE(Saw("received tool 19 at 1"));
}

// A tool whose slot is not on the shelf is still answered: the camera goes to the shelf view and
// the callback runs, with nothing broken.
TEST_F(Shelf, ToolWithoutAShelfPlaceStillEndsTheSequence) {
    BuildRoom();
    shelf->m_Row = 2; // twelve places: slot 17 has none
    shelf->Setup();
    shelf->GetNewItem(17, [this] { Note("done"); });
    ASSERT_TRUE(RunUntil([&] { return Saw("done"); }));
    EXPECT_TRUE(Saw("camera tool"));
    EXPECT_FALSE(Saw("sound get_prize"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
