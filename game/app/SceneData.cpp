/*
 * Looks up the level id once, at construction; later progress leaves it unchanged.
 */
#include "game/app/SceneData.h"

#include "game/data/User.h"

LevelData::LevelData(LevelType type) : levelId(User::data().GetCurrentLevelId(type)), levelType(type) {}
