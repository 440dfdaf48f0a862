// The ad service's cross-promotion unit: up beside the level-complete panel only, down under any
// screen that opens over it, and back when that closes.
#include "HomeFixture.h"

#include "game/services/ads/LocalAdNetwork.h"
#include "game/ui/NativeReviewRequest.h"

using namespace wag;
using namespace wag::test;

namespace {

struct Promo {
    const char* name;
    HomeSceneData data;
    int reviewed;                   // 0: the rating question may open over the panel
    std::vector<std::string> steps; // a button to tap, or "back"
    bool shown;                     // once the steps are done
};

void PrintTo(const Promo& p, std::ostream* os) {
    *os << p.name;
}

class CrossPromo : public HomeFixture, public ::testing::WithParamInterface<Promo> {
protected:
    bool Shown() const {
        return dynamic_cast<const LocalAdNetwork&>(MaxManager::Service()).CrossPromoShown();
    }
};

TEST_P(CrossPromo, ShowsBesideTheCompletePanelOnly) {
    const Promo& p = GetParam();
    Boot();
    EXPECT_FALSE(Shown()) << "not on the start panel";
    Store::SetInt(NativeReviewRequest::REVIEWED_KEY, p.reviewed);
    User::data().current_normal_level = 2;
    Open(std::any(p.data));
    ASSERT_TRUE(WaitFor("Home:shown"));
    Seconds(1);
    for (const std::string& step : p.steps) {
        if (step == "back") {
            input.Back();
            ASSERT_TRUE(WaitFor("Home:refocus"));
        } else {
            Tap(step);
        }
        Seconds(1);
    }
    EXPECT_EQ(Shown(), p.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Home, CrossPromo,
    ::testing::Values(
        Promo{"CompletePanel", {LevelData(1, LevelType::NORMAL), SceneType::COMPLETED}, 1, {}, true},
        Promo{"SpecialCompletePanel", {LevelData(1, LevelType::SPECIAL), SceneType::COMPLETED}, 1, {}, true},
        Promo{"TipPanel", {LevelData(3, LevelType::NORMAL), SceneType::COMPLETED}, 1, {}, false},
        Promo{"AfterNext", {LevelData(1, LevelType::NORMAL), SceneType::COMPLETED}, 1, {"Next"}, false},
        // The rating question over the panel takes the unit down; closing it brings it back.
        Promo{"UnderTheRating", {LevelData(1, LevelType::NORMAL), SceneType::COMPLETED}, 0, {}, false},
        Promo{"RatingClosed", {LevelData(1, LevelType::NORMAL), SceneType::COMPLETED}, 0, {"back"}, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HomeFixture, TheCrossPromotionGoesWithTheHomeRoom) {
    Boot();
    Open(1);
    ASSERT_TRUE(WaitFor("CompleteUI shown"));
    ASSERT_TRUE(dynamic_cast<const LocalAdNetwork&>(MaxManager::Service()).CrossPromoShown());
    Lumo::View::Manager::Load("Game", LevelData(LevelType::NORMAL));
    ASSERT_TRUE(WaitFor("loaded Game"));
    Frames(2);
    EXPECT_FALSE(dynamic_cast<const LocalAdNetwork&>(MaxManager::Service()).CrossPromoShown());
}

} // namespace
