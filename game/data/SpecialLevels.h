#pragma once
// The special levels table, "Data/SpecialLevel.json": ids 1..Const::MAX_SPECIAL_LEVEL.
#include "game/data/RecordTable.h"

#include <string>
#include <vector>

class RecordReader;

struct SpecialLevelData {
    int id = 0;
    int pet_model = 0;
    int reward = 0;
    std::string asking_text; // localisation key of a format text; {0} takes the translated title
    std::string play_text;   // localisation key of the play button's text
    std::string level_title; // localisation key of the title

    void Read(RecordReader& reader);
};

class SpecialLevels {
public:
    static const std::vector<SpecialLevelData>& rawData();
    static const RecordTable<SpecialLevelData>& data();

    static int GetPetModelId(int levelId);
    static int Reward(int levelId);

    static void LoadData();
    static void ResetForTests();
};
