/*
 * Serves the decoration records from one shared table that either getter fills on first use.
 * LoadData reads the file whatever the state, and ResetForTests empties the table so that the next
 * getter loads it again.
 */
#include "game/data/Decors.h"

#include "game/data/TableLoader.h"

namespace {
constexpr const char* PATH = "Data/Decors";
TableLoader::LazyTable<DecorData>& S() {
    static TableLoader::LazyTable<DecorData> table;
    return table;
}
} // namespace

const std::vector<DecorData>& Decors::rawData() {
    return S().Ensure(PATH).rawData;
}
const RecordTable<DecorData>& Decors::data() {
    return S().Ensure(PATH).data;
}
// A reload replaces the rows, so pointers to single records taken earlier must not be used
// afterwards.
void Decors::LoadData() {
    S().Load(PATH);
}
void Decors::ResetForTests() {
    S().Reset();
}
