// The level's parts on their own: which template each tool slot becomes, and the pieces tools share.
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenTypes.h"
#include "game/data/Tools.h"
#include "game/data/UserData.h"
#include "game/level/GamePartManager.h"
#include "game/level/LevelExtend.h"
#include "game/level/LevelTypes.h"
#include "game/level/LimitScript.h"
#include "game/level/TaskController.h"

#include <gtest/gtest.h>

using namespace wag;

// The player's own tool for the slot (the one unlocked last), else the slot's first tool in the
// table; a version above 0 picks the variant template.
TEST(ToolSlots, EachSlotBecomesTheTemplateOfThePlayersTool) {
    struct Case {
        const char* name;
        std::vector<ToolType> slots;
        std::vector<int> versions;
        std::vector<int> unlocked;
        std::vector<std::string> paths;
    };
    // Tools 5 and 20 both fill the SOAP slot, so the order of unlocking decides between them: {20,
    // 5} gives 5 and {5, 20} gives 20. Versions go by slot position and a missing one counts as 0,
    // so {3} for TONGS and CHOPSTICKS gives "Tool 14_3" and plain "Tool 13".
    const Case cases[] = {
        {"nothing owned: the slot's basic tools",
         {ToolType::SOAP, ToolType::BANDAGE},
         {0, 2},
         {},
         {"Game/Tools/Tool 5", "Game/Tools/Tool 15_2"}},
        {"an owned golden tool", {ToolType::SOAP}, {}, {20}, {"Game/Tools/Tool 20"}},
        {"two of one slot: the later unlock", {ToolType::SOAP}, {}, {20, 5}, {"Game/Tools/Tool 5"}},
        {"two of one slot, other order", {ToolType::SOAP}, {}, {5, 20}, {"Game/Tools/Tool 20"}},
        {"versions shorter than the slots",
         {ToolType::TONGS, ToolType::CHOPSTICKS},
         {3},
         {},
         {"Game/Tools/Tool 14_3", "Game/Tools/Tool 13"}},
        {"a version of 0 or below adds nothing",
         {ToolType::FLOSS, ToolType::COMB},
         {-1, 0},
         {},
         {"Game/Tools/Tool 17", "Game/Tools/Tool 16"}},
        {"an owned tool's variant", {ToolType::SPRAYER}, {2}, {1, 19}, {"Game/Tools/Tool 19_2"}},
        {"owning another slot's tool changes nothing", {ToolType::TONGS}, {}, {20}, {"Game/Tools/Tool 14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData user;
        // Unlocked in the listed order, since the last unlock for a slot wins.
        for (int id : c.unlocked)
            user.UnlockTool(id);
        LevelExtend extend;
        extend.toolList = c.slots;
        extend.toolVersions = c.versions;
        EXPECT_EQ(extend.ToolPaths(user), c.paths);
    }
}

namespace {

// Adds nothing of its own: it gives the tests a tool type that templates can name.
class Probe : public TaskController {};

struct Registered : ::testing::Test {
    // Runs once for the suite, before any test parses a template, because templates refer to
    // component types by their registered names.
    static void SetUpTestSuite() {
        RegisterTemplateLoader();
        RegisterTweenTypes();
        RegisterLevelTypes();
        TypeRegistry::Register<Probe>("Probe").Base<TaskController>();
    }
};

} // namespace

// The task bar reads a tool's icon off its template without making the tool.
TEST_F(Registered, ATemplatesIconIsReadWithoutMakingTheTool) {
    struct Case {
        const char* json;
        bool isTool;
        std::string icon;
    };
    // The tool may stand behind other components, and one without an image is still a tool with an
    // empty icon path. In the last row the tool sits on a child, which does not make the template
    // a tool: only the root's components count.
    const Case cases[] = {
        {R"({"components": [{"type": "Probe", "m_image": "Sprites/Level/Tool 5", "isKeep": true}]})", true,
         "Sprites/Level/Tool 5"},
        {R"({"components": [{"type": "LimitScript"}, {"type": "Probe", "m_image": "Sprites/Level/Tick"}]})",
         true, "Sprites/Level/Tick"},
        {R"({"components": [{"type": "Probe"}]})", true, ""},
        {R"({"components": [{"type": "LimitScript"}], "children": [{"components": [{"type": "Probe"}]}]})",
         false, ""},
    };
    Engine e({.deterministic = true, .headless = true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto t = Templates::FromText(c.json, "test tool");
        ASSERT_TRUE(t);
        EXPECT_EQ(TaskController::IsToolTemplate(*t), c.isTool);
        EXPECT_EQ(TaskController::IconOf(*t).Path(), c.icon);
        // Reading the template must not have created a Probe, not even an inactive one.
        EXPECT_TRUE(e.FindObjectsOfType<Probe>(true).empty());
    }
}

TEST_F(Registered, LimitScriptKeepsItsObjectInTheBox) {
    struct Case {
        glm::vec3 from, to;
    };
    // Each axis is clamped by itself: with x in -1 to 1 and y in 0 to 2, (-5, 9, 0) becomes (-1,
    // 2, 0). A point already inside stays exactly where it is.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{5, 0, 0}, {1, 0, 0}},
        {{-5, 9, 0}, {-1, 2, 0}},
        {{0, 0, -9}, {0, 0, -0.5f}},
        {{0.5f, 1.5f, 3}, {0.5f, 1.5f, 0.5f}},
    };
    Engine e({.deterministic = true, .headless = true});
    SceneObject* o = e.CreateObject("Tool");
    auto* limit = o->AddComponent<LimitScript>([](LimitScript& l) {
        l.minX = -1, l.maxX = 1, l.minY = 0, l.maxY = 2, l.minZ = -0.5f, l.maxZ = 0.5f;
    });
    e.RunFrame();
    for (const Case& c : cases) {
        o->GetTransform().SetPosition(c.from);
        // The clamp acts during the frame, so the position set above stays out of bounds until
        // this runs.
        e.RunFrame();
        EXPECT_EQ(o->GetTransform().Position(), c.to);
    }
    limit->SetEnabled(false);
    o->GetTransform().SetPosition({7, 7, 7});
    e.RunFrame();
    EXPECT_EQ(o->GetTransform().Position(), glm::vec3(7, 7, 7)) << "switched off, it lets go";
}

// A pre-placed tool comes in from below and behind, its clamp rising a little each time it does.
TEST_F(Registered, GamePartsBringTheirToolInAndOut) {
    Engine e({.deterministic = true, .headless = true});
    SceneObject* tool = e.CreateObject("Comb");
    tool->GetTransform().SetPosition({0, 1, 0});
    auto* limit = tool->AddComponent<LimitScript>([](LimitScript& l) {
        // A box this wide leaves the slide itself unclamped, while minZ still shows how far each
        // entry raises it.
        l.minX = l.minY = l.minZ = -10;
        l.maxX = l.maxY = l.maxZ = 10;
    });
    tool->SetActive(false);
    auto* manager = e.CreateObject("Parts")->AddComponent<GamePartManager>();
    ASSERT_EQ(GamePartManager::Instance(), manager);
    auto* second = e.CreateObject("Parts 2")->AddComponent<GamePartManager>();
    (void)second;
    // The second manager is gone only after a frame has run.
    e.RunFrame();
    EXPECT_EQ(e.FindByName("Parts 2"), nullptr) << "a second manager removes itself";

    manager->UpdateTask(GamePart{Tool{3, "Comb", tool}});
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        manager->startTask();
        EXPECT_TRUE(tool->ActiveSelf());
        // The tool starts at its place (0, 1, 0) plus (0, -1, -1), already set when startTask
        // returns.
        EXPECT_EQ(tool->GetTransform().Position(), glm::vec3(0, 0, -1));
        // If this call counted, minZ would rise twice in a round. It should be -9.7 after the
        // first round and -9.4 after the second.
        manager->startTask(); // already in: nothing
        // 66 frames are 1.1 s, enough for the slide to end.
        for (int f = 0; f < 66; ++f)
            e.RunFrame();
        EXPECT_NEAR(glm::distance(tool->GetTransform().Position(), glm::vec3(0, 1, 0)), 0, 1e-4f);
        EXPECT_NEAR(limit->minZ, -10 + 0.3f * float(round), 1e-4f);
        manager->endTask();
        for (int f = 0; f < 66; ++f)
            e.RunFrame();
        EXPECT_FALSE(tool->ActiveSelf());
        // Going out moved the tool and left it inactive but alive, so it is put back for the next
        // round to start from the same place.
        tool->GetTransform().SetPosition({0, 1, 0});
    }
}
