// The shipped levels 19 and 22 in the real level scene, each task played by the autoplayer's
// strategy for its slot through the finger alone: the tools come in the level's order, each task
// is done once, and the level ends back home.
#include "game/tools/fur/CaoLongController.h"
#include "game/tools/fur/CompController.h"
#include "game/tools/fur/PatternTrimmerController.h"
#include "game/tools/pests/MagazineControler.h"
#include "tests/tools/TaskByTouch.h"

#include <map>
#include <optional>

namespace {

using namespace wag;
using namespace wag::test;

// The tool in hand, as its slot and a name for messages.
struct InHand {
    ::ToolType slot;
    // More than message text: the test compares it with the expected order, so a rename here must
    // be made in those lists too.
    const char* name;
};
// Tells tools apart by their class. The shaver and the trimmer share the TRIMMER slot, so only the
// name separates them; a null or unlisted tool gives nullopt.
std::optional<InHand> Which(TaskController* tool) {
    if (dynamic_cast<CompController*>(tool)) return InHand{::ToolType::COMB, "comb"};
    if (dynamic_cast<CaoLongController*>(tool)) return InHand{::ToolType::TRIMMER, "shaver"};
    if (dynamic_cast<PatternTrimmerController*>(tool)) return InHand{::ToolType::TRIMMER, "trimmer"};
    if (dynamic_cast<MagazineControler*>(tool)) return InHand{::ToolType::NEWSPAPERS, "newspaper"};
    return std::nullopt;
}

class FurLevel : public TaskByTouch, public ::testing::WithParamInterface<int> {
protected:
    // Hides the base's Play to pass it a listener that tallies three kinds of event by name and
    // ignores the others.
    void Play(int level) {
        TaskByTouch::Play(level, [this](std::string_view kind, const Json&) {
            if (kind == "tuft_combed" || kind == "hair_shaved" || kind == "pattern_shown")
                ++counts[std::string(kind)];
        });
    }

    std::map<std::string, int> counts;
};

TEST_P(FurLevel, StrategiesFinishEveryTaskInOrderByTouch) {
    const int level = GetParam();
    // Every level but 19 gets the second list, so a new level in Values needs its own order here
    // and its own totals below.
    const std::vector<std::string> order = level == 19
                                               ? std::vector<std::string>{"comb", "shaver"}
                                               : std::vector<std::string>{"newspaper", "trimmer", "comb"};
    Play(level);
    ASSERT_TRUE(GameController::instance());
    std::vector<std::string> played;
    for (size_t task = 0; task < order.size(); ++task) {
        ASSERT_TRUE(RunUntil([&] { return GameController::instance() && Game().tool; }, 600))
            << "task " << task;
        // Kept so that the wait after the task can tell when the level has moved on to another
        // tool.
        Ref<TaskController> tool = Game().tool;
        const auto in = Which(tool.Get());
        ASSERT_TRUE(in) << "task " << task << " is no tool of these levels";
        played.push_back(in->name);
        ASSERT_EQ(played.back(), order[task]);
        ASSERT_TRUE(PlayTask(in->slot, 90)) << "level " << level << ": the " << in->name << " never finished";
        // The controller is tested first because it may go away with the last task, and Game() is
        // then not asked.
        ASSERT_TRUE(RunUntil([&] { return !GameController::instance() || Game().tool != tool; }, 600));
        // The last task has no next icon: with two tools, only task 0 is checked, against icons 0
        // and 1.
        if (task + 1 < order.size()) {
            Seconds(1);
            EXPECT_TRUE(Icon(int(task))._finnised);
            EXPECT_FALSE(Icon(int(task) + 1)._finnised) << "a task's end counted once";
        }
    }
    EXPECT_EQ(played, order);
    // A kind that never came has no entry, and operator[] then yields 0, which the zero totals
    // below rely on.
    EXPECT_EQ(counts["tuft_combed"], level == 19 ? 4 : 3);
    EXPECT_EQ(counts["hair_shaved"], level == 19 ? 5 : 0);
    EXPECT_EQ(counts["pattern_shown"], level == 19 ? 0 : 1);
    ASSERT_TRUE(RunUntil([] { return !FakeHome::arrivals.empty(); }, 20 * 60)) << "the level never ended";
    EXPECT_EQ(FakeHome::arrivals.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, FurLevel, ::testing::Values(19, 22));

} // namespace
