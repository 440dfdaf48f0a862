// Which items go into the kept picture of the still world, frame by frame: what stands still for a
// few frames in a still view does, what moves never does, and any change it holds redraws it.
#include "engine/render/StillItems.h"

#include <gtest/gtest.h>

namespace wag::test {
namespace {

// The fields not set here keep StillKey's defaults, so two calls with the same arguments describe
// the same item and a test can change a single field to make a single difference. Column 3 of a
// glm matrix holds the translation, so x is the position along the x axis.
StillKey Item(uint64_t mesh, float x, size_t subMesh = 0) {
    StillKey k;
    k.mesh = mesh;
    k.subMesh = subMesh;
    k.model[3] = glm::vec4(x, 0, 0, 1);
    return k;
}

const std::vector<float> VIEW{1, 2, 3};
constexpr int SETTLE = StillItems::SETTLE_FRAMES;

// Runs frames until the picture is in use; returns how many it took (0: never within `limit`).
int FramesUntilKept(StillItems& still, const std::vector<StillKey>& items, int limit = 10) {
    // Counting starts at 1, so the result is the number of Next calls made. The call that first
    // uses the picture is already spent on return, so the caller's next call is the frame after
    // it.
    for (int f = 1; f <= limit; ++f)
        if (still.Next(VIEW, items).usePicture) return f;
    // Zero reads as false, which lets callers pass the result straight to ASSERT_TRUE.
    return 0;
}

TEST(StillItems, WhatStandsStillIsDrawnOnceAndThenCopied) {
    StillItems still;
    const std::vector<StillKey> items{Item(1, 0), Item(2, 1)};
    // Covers frames 1 to SETTLE - 1. The call after the loop is frame number SETTLE, the first
    // that may use the picture and the one that has to draw it.
    for (int f = 1; f < SETTLE; ++f)
        EXPECT_FALSE(still.Next(VIEW, items).usePicture) << "frame " << f;
    const StillItems::Plan first = still.Next(VIEW, items);
    EXPECT_TRUE(first.usePicture && first.redraw);
    EXPECT_EQ(first.kept, (std::vector<bool>{true, true}));
    for (int f = 0; f < 5; ++f) {
        const StillItems::Plan p = still.Next(VIEW, items);
        EXPECT_TRUE(p.usePicture);
        EXPECT_FALSE(p.redraw) << "an unchanged frame copies the picture";
        EXPECT_EQ(p.kept, (std::vector<bool>{true, true}));
    }
}

TEST(StillItems, WhatMovesIsDrawnEveryFrameOverThePicture) {
    StillItems still;
    int redraws = 0;
    for (int f = 0; f < 12; ++f) {
        // Item 2 shifts by one unit each frame while item 1 stays. The entries of kept follow the
        // order of the items passed in, so {true, false} means that item 1 comes from the picture
        // and item 2 is drawn on top.
        const StillItems::Plan p = still.Next(VIEW, {Item(1, 0), Item(2, float(f))});
        redraws += p.redraw;
        if (f >= SETTLE) {
            EXPECT_TRUE(p.usePicture);
            EXPECT_EQ(p.kept, (std::vector<bool>{true, false})) << "frame " << f;
        }
    }
    // The one redraw is the frame that takes item 1 in. The mover was never in the picture, so its
    // later steps don't touch it.
    EXPECT_EQ(redraws, 1);
}

TEST(StillItems, AChangeToWhatThePictureHoldsRedrawsItWithoutTheChangedItem) {
    struct Case {
        const char* what;
        StillKey changed;
    };
    // Each variant differs from Item(2, 1) in one field, so a field left out of the comparison
    // fails under its own case name.
    StillKey recoloured = Item(2, 1), textured = Item(2, 1), remeshed = Item(9, 1), matte = Item(2, 1);
    recoloured.color = {1, 0, 0, 1};
    textured.texture = 7;
    matte.specular = 0.5f;
    const Case cases[] = {{"moved", Item(2, 1.5f)},
                          {"recoloured", recoloured},
                          {"texture uploaded again", textured},
                          {"mesh uploaded again", remeshed},
                          {"highlight changed", matte}};
    for (const Case& c : cases) {
        // A new object for each case, so frames counted for one variant can't help the next one
        // settle.
        StillItems still;
        ASSERT_EQ(FramesUntilKept(still, {Item(1, 0), Item(2, 1)}), SETTLE) << c.what;
        const StillItems::Plan p = still.Next(VIEW, {Item(1, 0), c.changed});
        EXPECT_TRUE(p.usePicture && p.redraw) << c.what;
        EXPECT_EQ(p.kept, (std::vector<bool>{true, false})) << c.what;
        // Once the change has stood still too, it is taken in with one more redraw.
        StillItems::Plan later;
        int redraws = 0;
        // The changed item has already been seen once above. The frames beyond SETTLE show that no
        // second redraw follows the one that takes it in.
        for (int f = 0; f < SETTLE + 2; ++f) {
            later = still.Next(VIEW, {Item(1, 0), c.changed});
            redraws += later.redraw;
        }
        EXPECT_EQ(redraws, 1) << c.what;
        EXPECT_EQ(later.kept, (std::vector<bool>{true, true})) << c.what;
    }
}

TEST(StillItems, AnItemThatGoesAwayRedrawsThePictureWithoutIt) {
    StillItems still;
    ASSERT_TRUE(FramesUntilKept(still, {Item(1, 0), Item(2, 1)}));
    const StillItems::Plan p = still.Next(VIEW, {Item(1, 0)});
    EXPECT_TRUE(p.usePicture && p.redraw);
    // kept has one entry for each item of the current frame, not for each item the picture held
    // before.
    EXPECT_EQ(p.kept, (std::vector<bool>{true}));
}

TEST(StillItems, TheSubMeshesOfAMeshInOnePlaceStandStillTogether) {
    StillItems still;
    StillKey blinking = Item(1, 0, 1);
    for (int f = 0; f < 10; ++f) {
        // Sub-mesh 1 switches between 0.5 and 1 every frame. Sub-mesh 0 of the same mesh at the
        // same place doesn't change, yet it is expected to be left out too, while mesh 2 is kept.
        blinking.color = f % 2 ? glm::vec4(1) : glm::vec4(0.5f);
        const StillItems::Plan p = still.Next(VIEW, {Item(1, 0, 0), blinking, Item(2, 3)});
        if (p.usePicture) {
            EXPECT_EQ(p.kept, (std::vector<bool>{false, false, true})) << "frame " << f;
        }
    }
}

TEST(StillItems, AViewThatChangesKeepsNothingUntilItStandsStill) {
    StillItems still;
    const std::vector<StillKey> items{Item(1, 0)};
    for (int f = 0; f < 8; ++f)
        EXPECT_FALSE(still.Next({float(f)}, items).usePicture) << "a moving camera draws everything";
    ASSERT_TRUE(FramesUntilKept(still, items));
    // Back in an older view: the picture was drawn in another one.
    for (int f = 1; f < SETTLE; ++f)
        EXPECT_FALSE(still.Next({0}, items).usePicture);
    // View {0} was seen at the start of the test, but that earlier frame earns nothing: it has to
    // stand still for SETTLE frames again.
    EXPECT_TRUE(still.Next({0}, items).redraw);
}

TEST(StillItems, TwoIdenticalItemsAreBothKeptAndLosingOneRedraws) {
    StillItems still;
    ASSERT_TRUE(FramesUntilKept(still, {Item(1, 0), Item(1, 0)}));
    StillItems::Plan p = still.Next(VIEW, {Item(1, 0), Item(1, 0)});
    EXPECT_FALSE(p.redraw);
    EXPECT_EQ(p.kept, (std::vector<bool>{true, true}));
    // The remaining item still matches a key the picture holds, so copies have to be counted: two
    // held against one shown means a redraw.
    p = still.Next(VIEW, {Item(1, 0)});
    EXPECT_TRUE(p.redraw) << "the picture holds one copy too many";
}

TEST(StillItems, AForgottenPictureIsDrawnAnewAndNothingStillMeansNoPicture) {
    StillItems still;
    ASSERT_TRUE(FramesUntilKept(still, {Item(1, 0)}));
    still.Forget();
    // The redraw comes on the very next frame, so forgetting the picture doesn't make the items
    // settle again.
    EXPECT_TRUE(still.Next(VIEW, {Item(1, 0)}).redraw);
    StillItems empty;
    EXPECT_EQ(FramesUntilKept(empty, {}), 0);
}

} // namespace
} // namespace wag::test
