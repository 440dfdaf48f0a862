/*
 * Declares static access to one shared set of picture frame records, as plain rows or by id.
 */
#pragma once
// The frames table, "Data/Frames.json".
#include "game/data/RecordTable.h"
#include "game/data/UpgradeData.h"

#include <vector>

class Frames {
public:
    static const std::vector<FrameData>& rawData();
    static const RecordTable<FrameData>& data();

    static void LoadData();
    static void ResetForTests();
};
