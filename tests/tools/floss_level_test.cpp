// The shipped levels with the floss, in the real level scene, each task played by the autoplayer's
// strategy for its tool through the finger alone: 17 (the floss, then the pliers) and 21 (the
// tweezers, then the floss). The tools come in the level's order, every morsel comes out and
// counts once, and the level ends back home.
#include "engine/render/Camera.h"
#include "game/tools/floss/FlossController.h"
#include "game/tools/tick/KimController.h"
#include "game/tools/worm/NhipController.h"
#include "tests/tools/TaskByTouch.h"

namespace {

using namespace wag;
using namespace wag::test;

::ToolType SlotOf(const TaskController* tool) {
    if (dynamic_cast<const FlossController*>(tool)) return ::ToolType::FLOSS;
    if (dynamic_cast<const KimController*>(tool)) return ::ToolType::TONGS;
    if (dynamic_cast<const NhipController*>(tool)) return ::ToolType::CHOPSTICKS;
    return ::ToolType(0);
}

class FlossLevel : public TaskByTouch {
protected:
    void Play(int level) {
        outs.clear();
        snaps.clear();
        TaskByTouch::Play(level, [this](std::string_view kind, const Json& f) {
            if (kind == "morsel_out") outs.push_back(f["morsel"].get<std::string>());
            if (kind == "floss_snapped") snaps.push_back(f["morsel"].get<std::string>());
        });
    }

    std::vector<std::string> outs, snaps;
};

TEST_F(FlossLevel, StrategiesPlayEachLevelInItsToolOrder) {
    struct Case {
        int level;
        std::vector<::ToolType> tools;
        size_t morsels;
    };
    const std::vector<Case> cases = {
        {17, {::ToolType::FLOSS, ::ToolType::TONGS}, 3},
        {21, {::ToolType::CHOPSTICKS, ::ToolType::FLOSS}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TearDown();
        SetUp();
        Play(c.level);
        ASSERT_TRUE(GameController::instance());

        // Whether the floss, while it works, does so in the close-up: as of the last frame it did.
        bool flossClose = false;
        auto lookAtFloss = [&] {
            GameController* gc = GameController::instance();
            auto* floss = gc ? dynamic_cast<FlossController*>(gc->tool.Get()) : nullptr;
            if (floss && floss->m_State)
                flossClose =
                    glm::distance(gc->Camera()->GetTransform().Position(), floss->m_CameraPosition) < 1e-3f;
        };
        // Each tool as it comes, until the level ends.
        std::vector<::ToolType> seen;
        Ref<TaskController> current;
        auto nextTool = [&] {
            lookAtFloss();
            GameController* gc = GameController::instance();
            return FakeHome::arrivals.size() > homes || (gc && gc->tool && gc->tool.Get() != current.Get());
        };
        while (seen.size() <= c.tools.size() && RunUntil(nextTool, 60 * 30) &&
               FakeHome::arrivals.size() == homes) {
            current = Game().tool;
            seen.push_back(SlotOf(current.Get()));
            ASSERT_TRUE(PlayTask(seen.back(), 90, Settle::Lift, lookAtFloss));
        }
        EXPECT_EQ(seen, c.tools);
        EXPECT_EQ(outs.size(), c.morsels) << "every morsel out, each once";
        EXPECT_EQ(snaps.size(), c.morsels);
        EXPECT_TRUE(flossClose) << "flossed in the close-up of the mouth";
        EXPECT_EQ(FakeHome::arrivals.size(), homes + 1) << "the level ended back home";
    }
}

} // namespace
