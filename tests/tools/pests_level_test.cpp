// The shipped level 6 in the real level scene, played through the finger alone by the autoplayer's
// strategies: the pliers take the ticks, then the newspaper swats every insect that lands. Each
// swatted insect stays on the dog as dirt, the swatting task is done once, and the level ends.
#include "apps/autoplay/GesturePlayer.h"
#include "apps/autoplay/SceneView.h"
#include "apps/autoplay/Strategy.h"
#include "engine/input/Input.h"
#include "game/level/ToolType.h"
#include "game/tools/pests/FliesScript.h"
#include "game/tools/pests/MagazineControler.h"
#include "game/tools/tick/KimController.h"
#include "tests/level/LevelFixture.h"

namespace {

using namespace wag;
using namespace wag::test;

class PestsLevel : public LevelFixture {
protected:
    static constexpr int LEVEL = 6;

    void Play() {
        Boot();
        engine().Service<InputSystem>().SetSource(&input);
        m_events = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "insect_swatted") swatted.push_back(f["insect"].get<std::string>());
            if (kind == "swat_missed") ++misses;
        });
        Open(LevelData(LEVEL, LevelType::NORMAL)); // its shipped template
    }
    void TearDown() override {
        Events::RemoveListener(m_events);
        LevelFixture::TearDown();
    }
    // Plays the tool in hand with the strategy of its slot until its task is done.
    void PlayTask(ToolType slot, double seconds) {
        Ref<TaskController> tool = Game().tool;
        ASSERT_TRUE(tool);
        GesturePlayer player(input);
        SceneView view(engine());
        const auto strategy = Strategies::ForSlot(int(slot))->make();
        for (int frame = 0; frame < int(60 * seconds) && tool && !tool->done; ++frame) {
            if (!player.Busy())
                if (auto g = strategy->Next(view, tool->Object(), {player.Pressed(), input.LastPosition()}))
                    player.Play(std::move(*g));
            player.Frame(FRAME);
            Frames(1);
        }
        ASSERT_TRUE(tool && tool->done) << "slot " << int(slot) << " not done";
        while (player.Busy()) {
            player.Frame(FRAME);
            Frames(1);
        }
    }

    ScriptedInput input;
    std::vector<std::string> swatted;
    int misses = 0;
    int m_events = 0;
};

TEST_F(PestsLevel, TicksThenEveryInsectIsSwattedByTouch) {
    Play();
    ASSERT_TRUE(GameController::instance());
    ASSERT_TRUE(dynamic_cast<KimController*>(Game().tool.Get())) << "the pliers come first";
    PlayTask(ToolType::TONGS, 60);
    ASSERT_TRUE(
        RunUntil([&] { return dynamic_cast<MagazineControler*>(Game().tool.Get()) != nullptr; }, 600));
    auto* paper = static_cast<MagazineControler*>(Game().tool.Get());
    const size_t insects = engine().FindObjectsOfType<FliesScript>().size();
    ASSERT_GE(insects, 4u);
    PlayTask(ToolType::NEWSPAPERS, 90);
    EXPECT_EQ(paper->countFly, int(insects));
    EXPECT_EQ(swatted.size(), insects);
    EXPECT_EQ(misses, 0) << "the strategy aims where the swat lands";
    EXPECT_EQ(engine().FindAllWithTag(FliesScript::DIRT_TAG).size(), insects)
        << "left on the dog for washing";
    EXPECT_TRUE(RunUntil([] { return FakeHome::arrivals.size() == 1; }, 600)) << "the level ends";
}

} // namespace
