#pragma once
// The tools table, "Data/Tools.json".
#include "game/data/RecordTable.h"

#include <string>
#include <vector>

class RecordReader;

struct ToolData {
    int id = 0;
    std::string name;      // localisation key of the display name
    int slotId = 0;        // home shelf slot, also the level's tool slot
    int require_video = 0; // 0: free; anything else: unlocked by a rewarded video

    void Read(RecordReader& reader);
};

class Tools {
public:
    static const std::vector<ToolData>& rawData();
    static const RecordTable<ToolData>& data();
    static const RecordTable<ToolData>& free();
    static const RecordTable<ToolData>& reward();
    static bool IsFreeTool(int toolId);

    static void LoadData();
    static void ResetForTests();
};
