/*
 * Loads the tools and sorts them into two further tables, free ones and those unlocked by a
 * rewarded video. The lookups go through Loaded, which fills all the tables together on first use,
 * so they agree with one another.
 */
#include "game/data/Tools.h"

#include "game/data/TableLoader.h"

namespace {
struct State {
    bool loaded = false;
    std::vector<ToolData> rawData;
    RecordTable<ToolData> data, free, reward;
};
State& S() {
    static State state;
    return state;
}
State& Loaded() {
    if (!S().loaded) Tools::LoadData();
    return S();
}
} // namespace

void ToolData::Read(RecordReader& reader) {
    reader.Int("id", id);
    reader.String("name", name);
    reader.Int("slotId", slotId);
    reader.Int("require_video", require_video);
}

void Tools::LoadData() {
    State& s = S();
    // Fill clears only data. Without this, a reload would leave old records in free and reward,
    // where Add refuses an id already taken.
    s = State{};
    // Set even when the file turns out to be refused, so a bad file is reported once and not at
    // each lookup.
    s.loaded = true;
    TableLoader::Fill("Data/Tools", s.rawData, s.data);
    for (const auto& tool : s.rawData)
        (tool.require_video != 0 ? s.reward : s.free).Add(tool);
}

const std::vector<ToolData>& Tools::rawData() {
    return Loaded().rawData;
}
const RecordTable<ToolData>& Tools::data() {
    return Loaded().data;
}
const RecordTable<ToolData>& Tools::free() {
    return Loaded().free;
}
const RecordTable<ToolData>& Tools::reward() {
    return Loaded().reward;
}
bool Tools::IsFreeTool(int toolId) {
    return Loaded().free.Has(toolId);
}
void Tools::ResetForTests() {
    S() = State{};
}
