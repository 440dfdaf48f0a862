/*
 * Loads the data tables one after another. For those with a lazy load behind their lookups this
 * reads the file again, even if a lookup has already filled the table.
 */
#include "game/data/DataTables.h"

#include "game/data/Decors.h"
#include "game/data/Frames.h"
#include "game/data/NormalLevels.h"
#include "game/data/Partners.h"
#include "game/data/SpecialLevels.h"
#include "game/data/Tools.h"
#include "game/ui/Localizes.h"

void DataTables::LoadAll() {
    Tools::LoadData();
    Decors::LoadData();
    Frames::LoadData();
    NormalLevels::LoadData();
    SpecialLevels::LoadData();
    Partners::LoadData();
    Localizes::LoadData();
}
