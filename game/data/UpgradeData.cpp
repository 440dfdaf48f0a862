/*
 * Reads the members that decorations and picture frames share through their common base.
 */
#include "game/data/UpgradeData.h"

#include "game/data/RecordReader.h"

void UpgradeData::Read(RecordReader& reader) {
    reader.Int("id", id);
    reader.Int("slotId", slotId);
    reader.Int("price", price);
}
