/*
 * Reads the partner records and hands them out as plain rows, loading them on first use. There is
 * no lookup by id, yet ids must still be unique, since the loader refuses a table that repeats
 * one.
 */
#include "game/data/Partners.h"

#include "game/data/TableLoader.h"

namespace {
constexpr const char* PATH = "Data/Partner";
TableLoader::LazyTable<PartnerData>& S() {
    static TableLoader::LazyTable<PartnerData> table;
    return table;
}
} // namespace

void PartnerData::Read(RecordReader& reader) {
    reader.Int("id", id);
    reader.String("name", name);
    reader.String("privacy_url", privacy_url);
}

const std::vector<PartnerData>& Partners::data() {
    return S().Ensure(PATH).rawData;
}
void Partners::LoadData() {
    S().Load(PATH);
}
void Partners::ResetForTests() {
    S().Reset();
}
