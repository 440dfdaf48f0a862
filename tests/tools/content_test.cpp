// The shipped content of the two grabbing tools: every template a level can ask for exists and
// loads clean, and each level is a treatment that can be finished.
#include "ToolFixture.h"

#include "game/data/UserData.h"
#include "game/level/Level.h"
#include "game/level/LevelExtend.h"
#include "game/tools/tick/KimController.h"
#include "game/tools/tick/VeChoController.h"
#include "game/tools/worm/NhipController.h"
#include "game/tools/worm/TweezerController.h"
#include "game/tools/worm/WormController.h"

using namespace tooltest;

namespace {

class Content : public ToolFixture {};

// Every id of the two slots (plain and golden) in every version the levels use.
TEST_F(Content, EveryToolTemplateLoadsAsItsTool) {
    struct Case {
        const char* path;
        bool tweezers;
    };
    const Case cases[] = {
        {"Game/Tools/Tool 13", true},   {"Game/Tools/Tool 13_1", true},  {"Game/Tools/Tool 29", true},
        {"Game/Tools/Tool 29_1", true}, {"Game/Tools/Tool 14", false},   {"Game/Tools/Tool 14_1", false},
        {"Game/Tools/Tool 24", false},  {"Game/Tools/Tool 24_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        wag::LogCapture log;
        wag::SceneObject* root = InstantiateShippedTool(c.path);
        ASSERT_TRUE(root);
        if (c.tweezers) {
            auto* nhip = root->GetComponent<NhipController>();
            ASSERT_TRUE(nhip);
            ASSERT_TRUE(nhip->Tweezers()) << "child 1 must be the tweezers";
            EXPECT_EQ(nhip->Tweezers()->wormReplacePrefab.size(), 2u) << "a worm model and the red worm's";
            EXPECT_TRUE(root->FindChild(TweezerController::WORM_HOLDER));
        } else {
            auto* kim = root->GetComponent<KimController>();
            ASSERT_TRUE(kim);
            EXPECT_TRUE(kim->Anim && kim->Kim) << "the pliers and their animation";
        }
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
}

// Each level can be finished: every tool it names exists for a new player and for one who owns
// the golden tweezers and pliers, each task has something to remove, every worm and solid sits in
// a hole, and a tick that waits for another to go is never the only kind left.
TEST_F(Content, EveryLevelCanBeFinishedWithItsTools) {
    UserData golden;
    golden.unlocked_tools = {29, 24};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("Level " + std::to_string(level));
        wag::LogCapture log;
        wag::SceneObject* root = InstantiateShipped("Level/Level " + std::to_string(level));
        ASSERT_TRUE(root);
        auto* extend = root->GetComponent<LevelExtend>();
        ASSERT_TRUE(root->GetComponent<Level>() && extend);
        EXPECT_GE(extend->toolList.size(), 2u) << "the progress bar needs two tasks or more";
        for (const UserData& user : {UserData{}, golden})
            for (const std::string& path : extend->ToolPaths(user)) {
                auto made = wag::Templates::Load(path);
                EXPECT_TRUE(made && TaskController::IsToolTemplate(*made)) << path;
            }

        int pullable = 0, reachable = 0, waiting = 0;
        for (auto* w : root->GetComponentsInChildren<WormController>()) {
            ++pullable;
            EXPECT_TRUE(w->hole) << w->Name() << " has no hole";
            EXPECT_TRUE(w->Object().CompareTag(w->notWorm ? "Solid" : "Worm")) << w->Name();
        }
        for (auto* t : root->GetComponentsInChildren<VeChoController>())
            (t->autoEnableSphereCollider ? reachable : waiting)++;
        for (ToolType slot : extend->toolList) {
            if (slot == ToolType::CHOPSTICKS) {
                EXPECT_GT(pullable, 0) << "tweezers with nothing to pull";
            }
            if (slot == ToolType::TONGS) {
                EXPECT_GT(reachable, 0) << "pliers with no tick in reach";
            }
        }
        if (waiting > 0) {
            EXPECT_GT(reachable, 0);
        }
        EXPECT_TRUE(engine->FindByName("PlaneTouch")) << "the touch plane";
        EXPECT_TRUE(engine->FindWithTag("Quad")) << "the drag surface";
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
}

} // namespace
