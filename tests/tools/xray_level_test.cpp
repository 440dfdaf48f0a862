// The shipped level 7 in the real level scene, its scan played by the autoplayer's X-ray strategy
// through the finger alone: every broken bone is set in order, the view closes, the task is done
// once and the tweezers come in next.
#include "apps/autoplay/GesturePlayer.h"
#include "apps/autoplay/SceneView.h"
#include "apps/autoplay/Strategy.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/level/ToolType.h"
#include "game/tools/worm/NhipController.h"
#include "game/tools/xray/NanXuongController.h"
#include "tests/level/LevelFixture.h"

namespace {

using namespace wag;
using namespace wag::test;

class XrayLevel : public LevelFixture {
protected:
    static constexpr int LEVEL = 7;

    void Play() {
        Boot();
        engine().Service<InputSystem>().SetSource(&input);
        m_events = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "bone_set") sets.push_back(f["bone"].get<std::string>());
            if (kind == "xray_view") views.push_back(f["on"].get<bool>());
        });
        Open(LevelData(LEVEL, LevelType::NORMAL)); // its shipped template
    }
    void TearDown() override {
        Events::RemoveListener(m_events);
        LevelFixture::TearDown();
    }

    ScriptedInput input;
    std::vector<std::string> sets;
    std::vector<bool> views;
    int m_events = 0;
};

TEST_F(XrayLevel, StrategySetsEveryBoneByTouchAndHandsOnToTheTweezers) {
    Play();
    ASSERT_TRUE(GameController::instance());
    Ref<TaskController> tool = Game().tool;
    ASSERT_TRUE(dynamic_cast<NanXuongController*>(tool.Get())) << "the scan comes first";
    Camera* camera = Game().Camera();
    const glm::vec3 levelView = tool->m_oldPosCamera; // as the level left it when the scan came
    ASSERT_GT(glm::distance(levelView, NanXuongController::SCAN_POSITION), 1.0f);

    GesturePlayer player(input);
    SceneView view(engine());
    const auto strategy = Strategies::ForSlot(int(::ToolType::XRAY_SCANNER))->make();
    bool lightsOffInView = false;
    for (int frame = 0; frame < 60 * 90 && tool && !tool->done; ++frame) {
        if (!player.Busy())
            if (auto g = strategy->Next(view, tool->Object(), {player.Pressed(), input.LastPosition()}))
                player.Play(std::move(*g));
        player.Frame(FRAME);
        Frames(1);
        if (views.size() == 1 && Game().dirLight) lightsOffInView = !Game().dirLight->Enabled();
    }
    ASSERT_TRUE(tool && tool->done) << "not done; bones set: " << sets.size();
    EXPECT_EQ(sets, (std::vector<std::string>{"Humerus", "Radius", "Ulna"}));
    EXPECT_EQ(views, (std::vector<bool>{true, false}));
    EXPECT_TRUE(lightsOffInView);
    EXPECT_TRUE(Game().dirLight->Enabled());
    EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), levelView), 0, 1e-3f) << "the view is back";

    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<NhipController*>(Game().tool.Get()) != nullptr; }, 600));
    Seconds(3);
    EXPECT_TRUE(Icon(0)._finnised);
    EXPECT_FALSE(Icon(1)._finnised) << "the scan's end counted once";
    EXPECT_EQ(FakeHome::arrivals.size(), 1u) << "still in the level";
}

} // namespace
