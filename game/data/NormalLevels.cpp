/*
 * Maps the normal level records and answers questions about one level by its id, loading the table
 * on first use. Most lookups go through Get, where an unknown id logs an error and reads as a
 * record of zeros. Reward and Tip use Find instead, because ids past the last level are expected
 * there and have an answer of their own.
 */
#include "game/data/NormalLevels.h"

#include "game/app/Const.h"
#include "game/data/TableLoader.h"

namespace {
constexpr const char* PATH = "Data/NormalLevel";
TableLoader::LazyTable<NormalLevelData>& S() {
    static TableLoader::LazyTable<NormalLevelData> table;
    return table;
}
const NormalLevelData& Get(int levelId) {
    return S().Ensure(PATH).data.Get(levelId, "NormalLevels");
}
} // namespace

// The loader reads with Missing::Fail, so one absent or mistyped member refuses the whole table,
// not just its record.
void NormalLevelData::Read(RecordReader& reader) {
    reader.Int("id", id);
    reader.Int("pet_model", pet_model);
    reader.Int("reward", reward);
    reader.Int("receive_tool", receive_tool);
    reader.Int("tip", tip);
    reader.Int("next_special_level", next_special_level);
    reader.Int("prefab_id", prefab_id);
}

const std::vector<NormalLevelData>& NormalLevels::rawData() {
    return S().Ensure(PATH).rawData;
}
const RecordTable<NormalLevelData>& NormalLevels::data() {
    return S().Ensure(PATH).data;
}

int NormalLevels::GetPetModelId(int levelId) {
    return Get(levelId).pet_model;
}
int NormalLevels::GetReceiveToolId(int levelId) {
    return Get(levelId).receive_tool;
}
bool NormalLevels::HasTip(int levelId) {
    return Get(levelId).tip != 0;
}
bool NormalLevels::IsSpecialLevelNext(int levelId) {
    // Only 1 counts here, unlike tip, where any value but 0 does.
    return Get(levelId).next_special_level == 1;
}

int NormalLevels::Reward(int levelId) {
    if (const auto* level = data().Find(levelId)) return level->reward;
    // Without a record, an id within the level range gives 0 and a larger one the fixed amount;
    // Tip follows the same rule.
    return levelId <= Const::MAX_NORMAL_LEVEL ? 0 : Const::MAX_NORMAL_LEVEL_REWARD;
}

int NormalLevels::Tip(int levelId) {
    if (const auto* level = data().Find(levelId)) return level->tip;
    return levelId <= Const::MAX_NORMAL_LEVEL ? 0 : Const::MAX_NORMAL_LEVEL_TIP;
}

// Level 12 with prefab_id 5 gives 5, and with 0 gives 12. A level without a record also reads as
// 0, so after the logged error it gets its own id.
int NormalLevels::PrefabId(int levelId) {
    int prefab = Get(levelId).prefab_id;
    return prefab != 0 ? prefab : levelId;
}

void NormalLevels::LoadData() {
    S().Load(PATH);
}
void NormalLevels::ResetForTests() {
    S().Reset();
}
