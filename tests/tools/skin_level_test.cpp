// The shipped levels 18 and 20 in the real level scene, played through the finger alone by the
// autoplayer's strategies: level 18 squeezes the pimple, then rubs off the callus; level 20 clips
// the claws, then puts a cover on each. Every task is done once, in order, and the level ends.
#include "game/tools/nails/CatMongTayController.h"
#include "game/tools/skin/AcneRemoverController.h"
#include "game/tools/skin/CallusRemoverController.h"
#include "game/tools/skin/CasingControler.h"
#include "tests/tools/TaskByTouch.h"

#include <algorithm>

namespace {

using namespace wag;
using namespace wag::test;

class SkinLevel : public TaskByTouch {
protected:
    void Play(int level) {
        TaskByTouch::Play(level, [this](std::string_view kind, const Json&) {
            if (kind == "pimple_locked" || kind == "acne_core_out" || kind == "callus_removed" ||
                kind == "claw_covered")
                events.emplace_back(kind);
        });
    }

    std::vector<std::string> events;
};

TEST_F(SkinLevel, Level18SqueezesThePimpleThenRubsOffTheCallus) {
    Play(18);
    ASSERT_TRUE(dynamic_cast<AcneRemoverController*>(Game().tool.Get())) << "the extractor comes first";
    ASSERT_TRUE(PlayTask(ToolType::EXTRACTOR, 30));
    EXPECT_EQ(events, (std::vector<std::string>{"pimple_locked", "acne_core_out"}));
    ASSERT_TRUE(WaitForTool<CallusRemoverController>());
    EXPECT_TRUE(Icon(0)._finnised);
    ASSERT_TRUE(PlayTask(ToolType::CALLUS_REMOVER, 60));
    EXPECT_EQ(events.back(), "callus_removed");
    EXPECT_TRUE(RunUntil([] { return FakeHome::arrivals.size() == 1; }, 600)) << "the level ends";
    EXPECT_EQ(std::count(events.begin(), events.end(), "callus_removed"), 1);
}

TEST_F(SkinLevel, Level20ClipsTheClawsThenCoversEachOne) {
    Play(20);
    ASSERT_TRUE(dynamic_cast<CatMongTayController*>(Game().tool.Get())) << "the clippers come first";
    ASSERT_TRUE(PlayTask(ToolType::NAIL_CLIPPERS, 60));
    ASSERT_TRUE(WaitForTool<CasingControler>());
    auto* covers = static_cast<CasingControler*>(Game().tool.Get());
    ASSERT_TRUE(PlayTask(ToolType::NAIL_COVER, 60));
    EXPECT_EQ(covers->doneCase, 4);
    EXPECT_EQ(std::count(events.begin(), events.end(), "claw_covered"), 4);
    EXPECT_TRUE(RunUntil([] { return FakeHome::arrivals.size() == 1; }, 600)) << "the level ends";
}

} // namespace
