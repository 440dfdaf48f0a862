#include "game/level/GameController.h"

#include "engine/core/Log.h"
#include "game/app/SceneData.h"
#include "game/app/Static.h"

void GameController::OnActive(const std::any& data) {
    if (const auto* level = std::any_cast<LevelData>(&data))
        wag::Log::Message("Game: level " + std::to_string(level->levelId) +
                          (level->levelType == LevelType::SPECIAL ? " (special)" : ""));
    else
        wag::Log::Message("Game: opened without a level");
}

void GameController::OnHomeButtonTap() {
    Static::Home();
}
