// The shipped level 5 in the real level scene, its claws played by the autoplayer's clippers
// strategy through the finger alone: every claw is cut on its line, the task is done once, and the
// tweezers come in next.
#include "engine/render/Camera.h"
#include "game/tools/nails/CatMongTayController.h"
#include "game/tools/worm/NhipController.h"
#include "tests/tools/TaskByTouch.h"

namespace {

using namespace wag;
using namespace wag::test;

class NailsLevel : public TaskByTouch {
protected:
    static constexpr int LEVEL = 5;

    void Play() {
        TaskByTouch::Play(LEVEL, [this](std::string_view kind, const Json& f) {
            if (kind == "claw_cut")
                cuts.push_back(f["claw"].get<std::string>() + (f["counted"].get<bool>() ? " counted" : "") +
                               (f["hurt"].get<bool>() ? " hurt" : ""));
        });
    }

    std::vector<std::string> cuts;
};

TEST_F(NailsLevel, StrategyCutsEveryClawByTouchAndHandsOnToTheTweezers) {
    Play();
    ASSERT_TRUE(GameController::instance());
    auto* clippers = dynamic_cast<CatMongTayController*>(Game().tool.Get());
    ASSERT_TRUE(clippers) << "the clippers come first";

    ASSERT_TRUE(PlayTask(::ToolType::NAIL_CLIPPERS, 60, Settle::None)) << "cuts: " << cuts.size();
    EXPECT_EQ(cuts, (std::vector<std::string>{"Claw 1 counted", "Claw 2 counted", "Claw 3 counted",
                                              "Claw 4 counted"}));
    Seconds(0.3);
    for (int n = 1; n <= 4; ++n) {
        const SceneObject* claw = engine().FindByName("Claw " + std::to_string(n));
        EXPECT_TRUE(claw && !claw->CompareTag("Mong")) << "Claw " << n << " can be cut again";
    }
    EXPECT_NEAR(glm::distance(Game().Camera()->GetTransform().Position(), clippers->m_CameraPosition), 0,
                1e-3f)
        << "the close-up of the paw";

    ASSERT_TRUE(WaitForTool<NhipController>(0));
    Seconds(3);
    EXPECT_TRUE(Icon(0)._finnised);
    EXPECT_FALSE(Icon(1)._finnised) << "the claws' end counted once";
    EXPECT_EQ(FakeHome::arrivals.size(), 1u) << "still in the level";
}

} // namespace
