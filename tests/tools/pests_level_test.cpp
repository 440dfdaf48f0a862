// The shipped level 6 in the real level scene, played through the finger alone by the autoplayer's
// strategies: the pliers take the ticks, then the newspaper swats every insect that lands. Each
// swatted insect stays on the dog as dirt, the swatting task is done once, and the level ends.
#include "game/tools/pests/FliesScript.h"
#include "game/tools/pests/MagazineControler.h"
#include "game/tools/tick/KimController.h"
#include "tests/tools/TaskByTouch.h"

namespace {

using namespace wag;
using namespace wag::test;

class PestsLevel : public TaskByTouch {
protected:
    static constexpr int LEVEL = 6;

    void Play() {
        TaskByTouch::Play(LEVEL, [this](std::string_view kind, const Json& f) {
            if (kind == "insect_swatted") swatted.push_back(f["insect"].get<std::string>());
            if (kind == "swat_missed") ++misses;
        });
    }

    std::vector<std::string> swatted;
    int misses = 0;
};

TEST_F(PestsLevel, TicksThenEveryInsectIsSwattedByTouch) {
    Play();
    ASSERT_TRUE(GameController::instance());
    ASSERT_TRUE(dynamic_cast<KimController*>(Game().tool.Get())) << "the pliers come first";
    ASSERT_TRUE(PlayTask(ToolType::TONGS, 60));
    auto* paper = WaitForTool<MagazineControler>();
    ASSERT_TRUE(paper);
    const size_t insects = engine().FindObjectsOfType<FliesScript>().size();
    ASSERT_GE(insects, 4u);
    ASSERT_TRUE(PlayTask(ToolType::NEWSPAPERS, 90));
    EXPECT_EQ(paper->countFly, int(insects));
    EXPECT_EQ(swatted.size(), insects);
    EXPECT_EQ(misses, 0) << "the strategy aims where the swat lands";
    EXPECT_EQ(engine().FindAllWithTag(FliesScript::DIRT_TAG).size(), insects)
        << "left on the dog for washing";
    EXPECT_TRUE(RunUntil([] { return FakeHome::arrivals.size() == 1; }, 600)) << "the level ends";
}

} // namespace
