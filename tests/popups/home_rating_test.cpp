// The home screen asks for a rating once: shown on arrival after the second completed normal level
// (or a special level played at that point), while the player has not rated yet.
#include "PopupFixture.h"

#include "game/app/Const.h"
#include "game/app/SceneData.h"
#include "game/ui/NativeReviewRequest.h"

using namespace wag;
using namespace wag::test;
using Lumo::View::Manager;

namespace {

struct TriggerCase {
    std::string name;
    SceneType sceneType;
    LevelType levelType;
    int currentLevel;
    int reviewed;
    bool asks;
};

void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class RatingTrigger : public PopupFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RatingTrigger, AsksOnlyAfterTheSecondCompletedLevelWhenNotRated) {
    const TriggerCase& c = GetParam();
    User::data().current_normal_level = c.currentLevel;
    Store::SetInt(NativeReviewRequest::REVIEWED_KEY, c.reviewed);
    Manager::Load("Home", HomeSceneData(LevelData(c.currentLevel, c.levelType), c.sceneType));
    ASSERT_TRUE(RunUntil([&] { return Saw("Home:shown"); }));
    ASSERT_TRUE(Settle());
    Frames(30);
    EXPECT_EQ(Saw("RatingPopup:shown"), c.asks);
    if (!c.asks) return;
    // Closed without rating: home takes the focus back and does not ask again.
    Back();
    ASSERT_TRUE(Settle());
    Frames(60);
    EXPECT_TRUE(Saw("Home:refocus"));
    EXPECT_EQ(Count("RatingPopup:active"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Home, RatingTrigger,
    ::testing::Values(TriggerCase{"SecondLevelDone", SceneType::COMPLETED, LevelType::NORMAL,
                                  Const::RATING_LEVEL_1, 0, true},
                      TriggerCase{"AlreadyRated", SceneType::COMPLETED, LevelType::NORMAL,
                                  Const::RATING_LEVEL_1, 1, false},
                      TriggerCase{"FirstLevelDone", SceneType::COMPLETED, LevelType::NORMAL,
                                  Const::RATING_LEVEL_1 - 1, 0, false},
                      TriggerCase{"ThirdLevelDone", SceneType::COMPLETED, LevelType::NORMAL,
                                  Const::RATING_LEVEL_1 + 1, 0, false},
                      TriggerCase{"SpecialLevelDone", SceneType::COMPLETED, LevelType::SPECIAL,
                                  Const::RATING_LEVEL_1, 0, true},
                      TriggerCase{"StartNotCompleted", SceneType::START, LevelType::NORMAL,
                                  Const::RATING_LEVEL_1, 0, false}),
    [](const auto& p) { return p.param.name; });

} // namespace
