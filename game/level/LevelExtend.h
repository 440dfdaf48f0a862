#pragma once
// Beside Level: the level's tools as slots, so the player's own tool for each slot is used. A
// version above 0 picks a variant template of that tool ("Tool 12_2").
#include "engine/core/Component.h"
#include "game/level/ToolType.h"

#include <string>
#include <vector>

class UserData;

class LevelExtend : public wag::Component {
public:
    std::vector<ToolType> toolList;
    std::vector<int> toolVersions; // parallel to toolList, may be shorter

    static constexpr const char* GAME_TOOLS_PATH = "Game/Tools/Tool ";

    // "Game/Tools/Tool 5", or "Game/Tools/Tool 12_2" for version 2.
    static std::string ToolPath(int toolId, int version);
    // The owned tool for the slot, else the slot's first tool in the table (0 if there is none).
    static int ToolIdFor(const UserData& user, ToolType slot);
    // The template path of each slot, in order.
    std::vector<std::string> ToolPaths(const UserData& user) const;
};
