#include "game/home/HomeController.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/app/Const.h"
#include "game/data/User.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/ui/Localizes.h"
#include "game/ui/NativeReviewRequest.h"
#include "game/ui/PopupData.h"
#include "game/view/Manager.h"

#include <utility>

using Lumo::View::Manager;

void HomeController::OnActive(const std::any& data) {
    m_Data.reset();
    if (const auto* home = std::any_cast<HomeSceneData>(&data)) {
        m_Data = *home;
        wag::Log::Message("Home: level " + std::to_string(home->level.levelId) +
                          (home->sceneType == SceneType::COMPLETED ? " completed" : " to play"));
    } else {
        wag::Log::Message("Home: opened without a payload");
    }
    AdjustManager::OnHomeActivated(); // the retention check, on the first home screen of a run
}

bool HomeController::WantsRating(const HomeSceneData& data) {
    // The level counter still holds the level just finished, so this follows the second one.
    return data.sceneType == SceneType::COMPLETED &&
           User::data().current_normal_level == Const::RATING_LEVEL_1 &&
           wag::Store::GetInt(NativeReviewRequest::REVIEWED_KEY, 0) == 0;
}

void HomeController::OnShown() {
    // Once per payload: the counter must not move twice for one finished level.
    const std::optional<HomeSceneData> data = std::exchange(m_Data, std::nullopt);
    if (!data) return;
    if (WantsRating(*data)) Manager::Add("RatingPopup");
    AdvanceLevel(*data);
}

void HomeController::OnStartButtonTap() {
    Manager::Load("Game", LevelData(LevelType::NORMAL));
}

void HomeController::OnSettingButtonTap() {
    Manager::Add("Settings");
}

void HomeController::OnWatchVideoButtonTap() {
    // The answer may come after this screen is gone, so it holds nothing of it.
    MaxManager::ShowRewardAds(
        [](bool reward) {
            Manager::Add("Popup",
                         PopupData(Localizes::GetString(reward ? "VIDEO_REWARD_OK" : "VIDEO_REWARD_NONE"),
                                   PopupType::OK));
        },
        "home_video");
}

// --- Demo buttons ---

void HomeController::OnDemoMessageButtonTap() {
    Manager::Add("Popup", PopupData(Localizes::GetString("DEMO_MESSAGE_TEXT"), PopupType::OK));
}

void HomeController::OnDemoQuestionButtonTap() {
    Manager::Add("Popup", PopupData(
                              Localizes::GetString("DEMO_QUESTION_TEXT"), PopupType::YES_NO,
                              [] { wag::Log::Message("Home: the question was answered yes"); },
                              [] { wag::Log::Message("Home: the question was answered no"); }));
}

void HomeController::OnDemoConsentButtonTap() {
    Manager::Add("AskingPopup");
}

void HomeController::OnDemoRatingButtonTap() {
    Manager::Add("RatingPopup");
}

// --- End of the demo buttons ---

// --- Level counter, until the reward chain takes it over ---

void HomeController::AdvanceLevel(const HomeSceneData& data) {
    // After the rating check, which reads the counter of the level just finished.
    if (data.sceneType != SceneType::COMPLETED) return;
    UserData& user = User::data();
    if (data.level.levelType == LevelType::SPECIAL)
        ++user.current_special_level;
    else
        ++user.current_normal_level;
    User::Save();
}
