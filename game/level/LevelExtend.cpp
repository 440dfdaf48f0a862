/*
 * Turns tool slots into template paths: the user data gives a tool id for each slot, and the
 * version at the same index may add a suffix.
 */
#include "game/level/LevelExtend.h"

#include "game/data/UserData.h"

std::string LevelExtend::ToolPath(int toolId, int version) {
    std::string path = GAME_TOOLS_PATH + std::to_string(toolId);
    if (version > 0) path += "_" + std::to_string(version);
    return path;
}

int LevelExtend::ToolIdFor(const UserData& user, ToolType slot) {
    const int owned = user.GetToolForSlot(int(slot));
    return owned != 0 ? owned : user.GetBasicToolForSlot(int(slot));
}

std::vector<std::string> LevelExtend::ToolPaths(const UserData& user) const {
    std::vector<std::string> paths;
    for (size_t k = 0; k < toolList.size(); ++k) {
        // With three slots and versions {0, 2}, the third slot gets version 0.
        const int version = k < toolVersions.size() ? toolVersions[k] : 0;
        paths.push_back(ToolPath(ToolIdFor(user, toolList[k]), version));
    }
    return paths;
}
