// The shipped levels 12 and 14 in the real level scene, played through the finger alone by the
// autoplayer's strategies: the perfume clears the smell clouds, then the cream is rubbed into the
// paw pad; the pliers take the ticks, then the vacuum sucks up every hopping flea. Each care task is
// reported done once, and each level ends.
#include "game/tools/care/CreamControler.h"
#include "game/tools/care/MayHutBuiController.h"
#include "game/tools/care/PerfumeController.h"
#include "game/tools/care/Thoi.h"
#include "game/tools/pests/FleaController.h"
#include "game/tools/tick/KimController.h"
#include "tests/tools/TaskByTouch.h"

namespace {

using namespace wag;
using namespace wag::test;

class CareLevel : public TaskByTouch {
protected:
    void Play(int level) {
        TaskByTouch::Play(level, [this](std::string_view kind, const Json& f) {
            if (kind == "smell_cleared") ++cleared;
            if (kind == "cream_soaked") ++soaked;
            if (kind == "flea_caught") caught.push_back(f["flea"].get<std::string>());
        });
    }

    int cleared = 0;
    int soaked = 0;
    std::vector<std::string> caught;
};

TEST_F(CareLevel, PerfumeThenCreamByTouch) {
    Play(12);
    ASSERT_TRUE(GameController::instance());
    auto* perfume = dynamic_cast<PerfumeController*>(Game().tool.Get());
    ASSERT_TRUE(perfume) << "the perfume comes first";
    const int clouds = int(engine().FindAllWithTag(Thoi::TAG).size());
    ASSERT_GE(clouds, 3);
    ASSERT_TRUE(PlayTask(ToolType::PERFUME, 60));
    EXPECT_EQ(perfume->countFoul, clouds);
    EXPECT_EQ(cleared, clouds);
    auto* cream = WaitForTool<CreamControler>();
    ASSERT_TRUE(cream);
    ASSERT_EQ(cream->paintableGO.size(), 1u);
    EXPECT_FLOAT_EQ(cream->countCream, CreamControler::BIG_PAD_SHARE) << "the big pad alone";
    ASSERT_TRUE(PlayTask(ToolType::HEALING_CREAM, 60));
    EXPECT_EQ(soaked, 1);
    EXPECT_TRUE(RunUntil([&] { return FakeHome::arrivals.size() == homes + 1; }, 600)) << "the level ends";
}

TEST_F(CareLevel, PliersThenVacuumByTouch) {
    Play(14);
    ASSERT_TRUE(GameController::instance());
    ASSERT_TRUE(dynamic_cast<KimController*>(Game().tool.Get())) << "the pliers come first";
    ASSERT_TRUE(PlayTask(ToolType::TONGS, 60));
    auto* vacuum = WaitForTool<MayHutBuiController>();
    ASSERT_TRUE(vacuum);
    const size_t fleas = engine().FindAllWithTag(FleaController::TAG).size();
    ASSERT_GE(fleas, 3u);
    ASSERT_TRUE(PlayTask(ToolType::VACUUMER, 90));
    EXPECT_EQ(caught.size(), fleas) << "each flea caught once";
    EXPECT_TRUE(engine().FindAllWithTag(FleaController::TAG).empty());
    EXPECT_TRUE(RunUntil([&] { return FakeHome::arrivals.size() == homes + 1; }, 600)) << "the level ends";
}

} // namespace
