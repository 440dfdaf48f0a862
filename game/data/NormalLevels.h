#pragma once
// The normal levels table, "Data/NormalLevel.json". Level ids run 1..Const::MAX_NORMAL_LEVEL; the
// amount lookups also answer for the unwrapped counter beyond that.
#include "game/data/RecordTable.h"

#include <vector>

class RecordReader;

struct NormalLevelData {
    int id = 0;
    int pet_model = 0;
    int reward = 0;
    int receive_tool = 0;       // 0: none
    int tip = 0;                // 0: no tip
    int next_special_level = 0; // 1: a special level is offered after this one
    int prefab_id = 0;          // level template; 0: the level's own id

    void Read(RecordReader& reader);
};

class NormalLevels {
public:
    static const std::vector<NormalLevelData>& rawData();
    static const RecordTable<NormalLevelData>& data();

    static int GetPetModelId(int levelId);
    static int GetReceiveToolId(int levelId);
    static bool HasTip(int levelId);
    static bool IsSpecialLevelNext(int levelId);
    static int Reward(int levelId);
    static int Tip(int levelId);
    // The template number to build for the level.
    static int PrefabId(int levelId);

    static void LoadData();
    static void ResetForTests();
};
