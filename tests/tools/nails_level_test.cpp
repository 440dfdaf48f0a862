// The shipped level 5 in the real level scene, its claws played by the autoplayer's clippers
// strategy through the finger alone: every claw is cut on its line, the task is done once, and the
// tweezers come in next.
#include "apps/autoplay/GesturePlayer.h"
#include "apps/autoplay/SceneView.h"
#include "apps/autoplay/Strategy.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/level/ToolType.h"
#include "game/tools/nails/CatMongTayController.h"
#include "game/tools/worm/NhipController.h"
#include "tests/level/LevelFixture.h"

namespace {

using namespace wag;
using namespace wag::test;

class NailsLevel : public LevelFixture {
protected:
    static constexpr int LEVEL = 5;

    void Play() {
        Boot();
        engine().Service<InputSystem>().SetSource(&input);
        m_events = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "claw_cut")
                cuts.push_back(f["claw"].get<std::string>() + (f["counted"].get<bool>() ? " counted" : "") +
                               (f["hurt"].get<bool>() ? " hurt" : ""));
        });
        Open(LevelData(LEVEL, LevelType::NORMAL)); // its shipped template
    }
    void TearDown() override {
        Events::RemoveListener(m_events);
        LevelFixture::TearDown();
    }

    ScriptedInput input;
    std::vector<std::string> cuts;
    int m_events = 0;
};

TEST_F(NailsLevel, StrategyCutsEveryClawByTouchAndHandsOnToTheTweezers) {
    Play();
    ASSERT_TRUE(GameController::instance());
    Ref<TaskController> tool = Game().tool;
    auto* clippers = dynamic_cast<CatMongTayController*>(tool.Get());
    ASSERT_TRUE(clippers) << "the clippers come first";

    GesturePlayer player(input);
    SceneView view(engine());
    const auto strategy = Strategies::ForSlot(int(::ToolType::NAIL_CLIPPERS))->make();
    for (int frame = 0; frame < 60 * 60 && tool && !tool->done; ++frame) {
        if (!player.Busy())
            if (auto g = strategy->Next(view, tool->Object(), {player.Pressed(), input.LastPosition()}))
                player.Play(std::move(*g));
        player.Frame(FRAME);
        Frames(1);
    }
    ASSERT_TRUE(tool && tool->done) << "not done; cuts: " << cuts.size();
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

    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<NhipController*>(Game().tool.Get()) != nullptr; }, 600));
    Seconds(3);
    EXPECT_TRUE(Icon(0)._finnised);
    EXPECT_FALSE(Icon(1)._finnised) << "the claws' end counted once";
    EXPECT_EQ(FakeHome::arrivals.size(), 1u) << "still in the level";
}

} // namespace
