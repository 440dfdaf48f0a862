// The shipped level 7 in the real level scene, its scan played by the autoplayer's X-ray strategy
// through the finger alone: every broken bone is set in order, the view closes, the task is done
// once and the tweezers come in next.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/tools/worm/NhipController.h"
#include "game/tools/xray/NanXuongController.h"
#include "tests/tools/TaskByTouch.h"

namespace {

using namespace wag;
using namespace wag::test;

class XrayLevel : public TaskByTouch {
protected:
    static constexpr int LEVEL = 7;

    void Play() {
        TaskByTouch::Play(LEVEL, [this](std::string_view kind, const Json& f) {
            if (kind == "bone_set") sets.push_back(f["bone"].get<std::string>());
            if (kind == "xray_view") views.push_back(f["on"].get<bool>());
        });
    }

    std::vector<std::string> sets;
    std::vector<bool> views;
};

TEST_F(XrayLevel, StrategySetsEveryBoneByTouchAndHandsOnToTheTweezers) {
    Play();
    ASSERT_TRUE(GameController::instance());
    Ref<TaskController> tool = Game().tool;
    ASSERT_TRUE(dynamic_cast<NanXuongController*>(tool.Get())) << "the scan comes first";
    Camera* camera = Game().Camera();
    const glm::vec3 levelView = tool->m_oldPosCamera; // as the level left it when the scan came
    ASSERT_GT(glm::distance(levelView, NanXuongController::SCAN_POSITION), 1.0f);

    bool lightsOffInView = false;
    ASSERT_TRUE(PlayTask(::ToolType::XRAY_SCANNER, 90, Settle::None,
                         [&] {
                             if (views.size() == 1 && Game().dirLight)
                                 lightsOffInView = !Game().dirLight->Enabled();
                         }))
        << "bones set: " << sets.size();
    EXPECT_EQ(sets, (std::vector<std::string>{"Humerus", "Radius", "Ulna"}));
    EXPECT_EQ(views, (std::vector<bool>{true, false}));
    EXPECT_TRUE(lightsOffInView);
    EXPECT_TRUE(Game().dirLight->Enabled());
    EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), levelView), 0, 1e-3f) << "the view is back";

    ASSERT_TRUE(WaitForTool<NhipController>(0));
    Seconds(3);
    EXPECT_TRUE(Icon(0)._finnised);
    EXPECT_FALSE(Icon(1)._finnised) << "the scan's end counted once";
    EXPECT_EQ(FakeHome::arrivals.size(), 1u) << "still in the level";
}

} // namespace
