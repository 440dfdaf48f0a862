/*
 * Maps the special level records and answers for one level by its id, loading the table on first
 * use. The text members hold localisation keys, not display text, and are passed on as read.
 */
#include "game/data/SpecialLevels.h"

#include "game/app/Const.h"
#include "game/data/TableLoader.h"

namespace {
constexpr const char* PATH = "Data/SpecialLevel";
TableLoader::LazyTable<SpecialLevelData>& S() {
    static TableLoader::LazyTable<SpecialLevelData> table;
    return table;
}
} // namespace

void SpecialLevelData::Read(RecordReader& reader) {
    reader.Int("id", id);
    reader.Int("pet_model", pet_model);
    reader.Int("reward", reward);
    reader.String("asking_text", asking_text);
    reader.String("play_text", play_text);
    reader.String("level_title", level_title);
}

const std::vector<SpecialLevelData>& SpecialLevels::rawData() {
    return S().Ensure(PATH).rawData;
}
const RecordTable<SpecialLevelData>& SpecialLevels::data() {
    return S().Ensure(PATH).data;
}

// Expects an id that exists; any other logs an error and gives 0, the blank record's value.
int SpecialLevels::GetPetModelId(int levelId) {
    return data().Get(levelId, "SpecialLevels").pet_model;
}

int SpecialLevels::Reward(int levelId) {
    if (const auto* level = data().Find(levelId)) return level->reward;
    // Reached only without a record: an id up to the last special level gives 0, a larger one the
    // fixed reward, and neither logs an error.
    return levelId <= Const::MAX_SPECIAL_LEVEL ? 0 : Const::MAX_SPECIAL_LEVEL_REWARD;
}

void SpecialLevels::LoadData() {
    S().Load(PATH);
}
void SpecialLevels::ResetForTests() {
    S().Reset();
}
