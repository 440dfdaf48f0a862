// One item slot on its own: filling it, the shrink-then-grow of a replaced model, finishing its
// tweens early, and a missing model template.
#include "ItemsFixture.h"

using namespace itemstest;

namespace {

class Slot : public ItemsFixture {
protected:
    // A lone slot of the given type, its holder at `scale` as the scene gave it.
    template <class T> T* MakeSlot(const std::string& type, float scale = 0) {
        Json place = Room::Place(type, 1);
        place["children"][0]["scale"] = Vec(glm::vec3(scale));
        if (type == "ToolSlot") {
            place["components"][0]["m_Light"] = "Light";
            place["children"].push_back({{"name", "Light"}, {"active", false}});
        }
        wag::SceneObject* o = Build(place.dump());
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Frames until the callback has run, counting them; -1 when it never does.
    int FramesUntil(const bool& flag, int limit = 240) {
        for (int i = 0; i <= limit; ++i) {
            if (flag) return i;
            Frames(1);
        }
        return -1;
    }
};

constexpr int SCALE_FRAMES = int(ItemSlot::SCALE_DURATION * 60); // 36

// Id 0 leaves the slot as the scene made it; any other id puts the model in and the holder at full
// size. A tool slot's light follows.
TEST_F(Slot, InitItemFillsOnlyForARealId) {
    struct Case {
        const char* type;
        int id;
        float sceneScale;
        std::string model;
        float scale;
    };
    const Case cases[] = {
        {"DecorSlot", 0, 0.0f, "none", 0.0f},    {"DecorSlot", 0, 0.5f, "none", 0.5f},
        {"DecorSlot", 3, 0.0f, "Decor 3", 1.0f}, {"FrameSlot", 2, 0.25f, "Frame 2", 1.0f},
        {"ToolSlot", 0, 0.0f, "none", 0.0f},     {"ToolSlot", 14, 0.0f, "Tool 14", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.id));
        ItemSlot* slot = MakeSlot<ItemSlot>(c.type, c.sceneScale);
        ASSERT_TRUE(slot);
        slot->InitItem(c.id);
        EXPECT_EQ(ModelName(*slot), c.model);
        EXPECT_FLOAT_EQ(Scale(*slot), c.scale);
        if (auto* tool = dynamic_cast<ToolSlot*>(slot)) {
            EXPECT_EQ(tool->m_Light->ActiveSelf(), c.id != 0);
        }
        engine->Destroy(&slot->Object());
        Frames(1);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Setup asks the player record for the place's item: the last decoration owned for place 1.
TEST_F(Slot, SetupShowsWhatThePlayerOwnsForThePlace) {
    User::data().unlocked_decors = {1, 2, 7};
    auto* slot = MakeSlot<DecorSlot>("DecorSlot");
    ASSERT_TRUE(slot);
    slot->Setup(1);
    EXPECT_EQ(slot->m_SlotId, 1);
    EXPECT_EQ(ModelName(*slot), "Decor 7");
}

// A model already there shrinks away over 0.6 s (ease in-back), then the new one grows over 0.6 s
// (ease out-back); the callback runs once, at the end.
TEST_F(Slot, ReplacingAModelShrinksTheOldOneThenGrowsTheNewOne) {
    auto* slot = MakeSlot<DecorSlot>("DecorSlot");
    ASSERT_TRUE(slot);
    slot->InitItem(1);
    wag::Ref<wag::SceneObject> old = slot->m_Item;
    int calls = 0;
    bool done = false;
    slot->ShowItem(7, [&] { ++calls, done = true; });

    Frames(SCALE_FRAMES * 3 / 4);
    EXPECT_TRUE(old) << "the old model stays while it shrinks";
    EXPECT_LT(Scale(*slot), 0.9f);
    Frames(SCALE_FRAMES / 4 + 1);
    EXPECT_FALSE(old) << "gone once the shrink ends";
    EXPECT_EQ(ModelName(*slot), "Decor 7");
    EXPECT_FALSE(done);
    EXPECT_LT(Scale(*slot), 0.2f) << "the new model starts small";
    Frames(SCALE_FRAMES / 2);
    EXPECT_FALSE(done) << "still growing";
    const int rest = FramesUntil(done);
    EXPECT_GE(rest, 0);
    EXPECT_LE(rest, SCALE_FRAMES / 2 + 2);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(Scale(*slot), 1.0f);
    EXPECT_TRUE(Saw("received decor 7 at 0")) << "the slot was never given a number";
}

// An empty slot grows the model at once; id 0 only answers.
TEST_F(Slot, ShowItemOnAnEmptySlotGrowsAndIdZeroOnlyAnswers) {
    auto* slot = MakeSlot<FrameSlot>("FrameSlot");
    ASSERT_TRUE(slot);
    bool zeroDone = false;
    slot->ShowItem(0, [&] { zeroDone = true; });
    EXPECT_TRUE(zeroDone);
    EXPECT_EQ(ModelName(*slot), "none");

    bool done = false;
    slot->ShowItem(4, [&] { done = true; });
    EXPECT_EQ(ModelName(*slot), "Frame 4");
    EXPECT_TRUE(slot->m_ReceiveEffectGO);
    const int took = FramesUntil(done);
    EXPECT_GE(took, SCALE_FRAMES - 2);
    EXPECT_LE(took, SCALE_FRAMES + 2);
}

// Hiding takes the arrival effect away at once and the model once the shrink ends.
TEST_F(Slot, HideItemRemovesTheEffectAndThenTheModel) {
    auto* slot = MakeSlot<DecorSlot>("DecorSlot");
    ASSERT_TRUE(slot);
    bool shown = false, hidden = false;
    slot->ShowItem(2, [&] { shown = true; });
    ASSERT_TRUE(RunUntil([&] { return shown; }));
    wag::Ref<wag::SceneObject> effect = slot->m_ReceiveEffectGO;
    ASSERT_TRUE(effect);
    slot->HideItem([&] { hidden = true; });
    EXPECT_FALSE(effect);
    EXPECT_TRUE(slot->m_Item);
    ASSERT_TRUE(RunUntil([&] { return hidden; }));
    EXPECT_FALSE(slot->m_Item);
    EXPECT_FLOAT_EQ(Scale(*slot), 0.0f);
    EXPECT_FALSE(slot->m_Tween.IsActive());
}

// Finishing the slot's tween mid-shrink runs the rest of the change at once: the old model goes,
// the new one is at full size and the callback has run.
TEST_F(Slot, KillTweenFinishesAReplacementAtOnce) {
    auto* slot = MakeSlot<DecorSlot>("DecorSlot");
    ASSERT_TRUE(slot);
    slot->InitItem(1);
    bool done = false;
    slot->ShowItem(7, [&] { done = true; });
    Frames(10);
    slot->KillTween();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Scale(*slot), 1.0f);
    EXPECT_EQ(ModelName(*slot), "Decor 7");
    EXPECT_FALSE(slot->m_Tween.IsActive());
    Frames(SCALE_FRAMES * 2);
    EXPECT_FLOAT_EQ(Scale(*slot), 1.0f) << "nothing left running to move it";
}

// A model whose template is missing: one error naming it, the slot stays empty, and the sequence
// still answers so the room goes on.
TEST_F(Slot, MissingTemplateLeavesTheSlotEmptyWithOneError) {
    struct Case {
        const char* type;
        const char* path;
        int id;
        const char* named;
    };
    const Case cases[] = {
        {"DecorSlot", "Home/Decors/Decor 5.json", 5, "Decor model not exist 5"},
        {"FrameSlot", "Home/Frames/Frame 3.json", 3, "Frame model not exist 3"},
        {"ToolSlot", "Home/Tools/Tool 12.json", 12, "Tool model not exist 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Remove(c.path);
        errors.clear();
        ItemSlot* slot = MakeSlot<ItemSlot>(c.type);
        ASSERT_TRUE(slot);
        slot->InitItem(c.id);
        EXPECT_EQ(ModelName(*slot), "none");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.named);

        bool done = false;
        slot->ShowItem(c.id, [&] { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(ModelName(*slot), "none");
        EXPECT_FALSE(slot->m_ReceiveEffectGO) << "no fanfare for nothing";
        EXPECT_EQ(errors.size(), 2u) << "once more for the second try, no more";
        engine->Destroy(&slot->Object());
        Frames(1);
    }
    EXPECT_TRUE(std::none_of(journal.begin(), journal.end(),
                             [](const std::string& l) { return l.rfind("received", 0) == 0; }));
}

} // namespace
