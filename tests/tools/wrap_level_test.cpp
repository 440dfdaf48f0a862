// The shipped levels that end in the paw close-up, in the real level scene, played through the
// finger alone by the autoplayer's strategies. Day 13: the tweezers, then the bandage round the
// wound. Day 16: the X-ray, then the sticker on the paw pad. Each task reports once and the level
// ends.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/worm/NhipController.h"
#include "game/tools/wrap/BandageController.h"
#include "game/tools/wrap/DecalController.h"
#include "game/tools/xray/NanXuongController.h"
#include "tests/tools/TaskByTouch.h"

namespace {

using namespace wag;
using namespace wag::test;

class WrapLevel : public TaskByTouch {
protected:
    void Play(int level) {
        TaskByTouch::Play(level, [this](std::string_view kind, const Json&) {
            if (kind == "bandage_wound" || kind == "decal_applied") finished.push_back(std::string(kind));
        });
        ASSERT_TRUE(GameController::instance());
    }
    // The close-up both tools work in, once the camera and the lights have got there.
    void ExpectCloseUp(float spot) {
        Seconds(1.1);
        Camera* camera = Game().Camera();
        ASSERT_TRUE(camera && Game().dirLight && Game().spotLight);
        EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), WrapKit::CAMERA_POSITION), 0, 1e-3f);
        EXPECT_NEAR(camera->m_FieldOfView, WrapKit::CAMERA_FOV, 1e-3f);
        EXPECT_NEAR(Game().dirLight->Intensity(), 0, 1e-4f);
        EXPECT_NEAR(Game().spotLight->Intensity(), spot, 1e-4f);
    }

    std::vector<std::string> finished;
};

TEST_F(WrapLevel, TweezersThenTheBandageRoundTheWound) {
    Play(13);
    ASSERT_TRUE(dynamic_cast<NhipController*>(Game().tool.Get())) << "the tweezers come first";
    EXPECT_FALSE(engine().FindByName(WrapKit::PAW)) << "the paw waits out of sight";
    ASSERT_TRUE(PlayTask(ToolType::CHOPSTICKS, 60));
    ASSERT_TRUE(WaitForTool<BandageController>()) << "then the bandage";
    EXPECT_TRUE(engine().FindByName(WrapKit::PAW));
    EXPECT_TRUE(Icon(0)._finnised);
    EXPECT_FALSE(Icon(1)._finnised);
    ExpectCloseUp(BandageController::SPOT);
    ASSERT_TRUE(PlayTask(ToolType::BANDAGE, 30));
    EXPECT_TRUE(RunUntil([&] { return FakeHome::arrivals.size() > homes; }, 900)) << "the level ends";
    Seconds(1);
    EXPECT_EQ(FakeHome::arrivals.size(), homes + 1);
    EXPECT_EQ(finished, (std::vector<std::string>{"bandage_wound"}));
}

TEST_F(WrapLevel, XrayThenTheStickerOnThePawPad) {
    Play(16);
    ASSERT_TRUE(dynamic_cast<NanXuongController*>(Game().tool.Get())) << "the X-ray comes first";
    EXPECT_FALSE(engine().FindByName(WrapKit::PAW)) << "the paw waits out of sight";
    ASSERT_TRUE(PlayTask(ToolType::XRAY_SCANNER, 90));
    ASSERT_TRUE(WaitForTool<DecalController>()) << "then the decal";
    EXPECT_TRUE(engine().FindByName(WrapKit::PAW));
    const Level* level = engine().FindObjectOfType<Level>();
    ASSERT_TRUE(level && level->PawPad());
    EXPECT_EQ(level->PawPad()->Materials().size(), 1u);
    ExpectCloseUp(DecalController::SPOT);
    ASSERT_TRUE(PlayTask(ToolType::PAD_DECAL, 30));
    ASSERT_EQ(level->PawPad()->Materials().size(), 2u) << "the pad wears the sticker";
    EXPECT_EQ(level->PawPad()->Materials()[0].path, "Materials/WrapDecal");
    EXPECT_TRUE(RunUntil([&] { return FakeHome::arrivals.size() > homes; }, 900)) << "the level ends";
    Seconds(1);
    EXPECT_EQ(FakeHome::arrivals.size(), homes + 1);
    EXPECT_EQ(finished, (std::vector<std::string>{"decal_applied"}));
}

} // namespace
