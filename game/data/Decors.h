/*
 * Declares static access to one shared set of decoration records, as plain rows or by id.
 */
#pragma once
// The decorations table, "Data/Decors.json".
#include "game/data/RecordTable.h"
#include "game/data/UpgradeData.h"

#include <vector>

class Decors {
public:
    static const std::vector<DecorData>& rawData();
    static const RecordTable<DecorData>& data();

    static void LoadData();
    static void ResetForTests();
};
