#pragma once
// The payloads the home and level scenes hand each other through the screen stack.
#include "game/data/LevelType.h"

enum class SceneType : int { START = 0, COMPLETED = 1 };

struct LevelData {
    int levelId = 0;
    LevelType levelType = LevelType::NORMAL;

    LevelData() = default;
    LevelData(int id, LevelType type) : levelId(id), levelType(type) {}
    // The player's current level of that kind.
    explicit LevelData(LevelType type);
};

struct HomeSceneData {
    LevelData level;
    SceneType sceneType = SceneType::START;

    HomeSceneData() = default;
    HomeSceneData(LevelData data, SceneType type) : level(data), sceneType(type) {}
};
