/*
 * Serves the picture frame records from one shared table, filled by whichever getter is called
 * first. LoadData forces a fresh read, and ResetForTests returns to the unloaded state.
 */
#include "game/data/Frames.h"

#include "game/data/TableLoader.h"

namespace {
constexpr const char* PATH = "Data/Frames";
TableLoader::LazyTable<FrameData>& S() {
    static TableLoader::LazyTable<FrameData> table;
    return table;
}
} // namespace

const std::vector<FrameData>& Frames::rawData() {
    return S().Ensure(PATH).rawData;
}
const RecordTable<FrameData>& Frames::data() {
    return S().Ensure(PATH).data;
}
// Pointers to single records do not survive this call, since the rows are built anew.
void Frames::LoadData() {
    S().Load(PATH);
}
void Frames::ResetForTests() {
    S().Reset();
}
