#include "game/home/HomeController.h"

#include "engine/core/Log.h"
#include "game/app/SceneData.h"
#include "game/view/Manager.h"

void HomeController::OnActive(const std::any& data) {
    if (const auto* home = std::any_cast<HomeSceneData>(&data))
        wag::Log::Message("Home: level " + std::to_string(home->level.levelId) +
                          (home->sceneType == SceneType::COMPLETED ? " completed" : " to play"));
    else
        wag::Log::Message("Home: opened without a payload");
}

void HomeController::OnStartButtonTap() {
    Lumo::View::Manager::Load("Game", LevelData(LevelType::NORMAL));
}

void HomeController::OnSettingButtonTap() {
    Lumo::View::Manager::Add("Settings");
}
