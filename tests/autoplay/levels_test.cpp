// Every built level, played by the autoplayer as a process from the boot scene: each finishes by
// touch, once and in order, with its tools taken up in the order the level lists them. From level
// 5 on each level brings in new tools, alone with an old one or mixed together.
#include "tests/apps/AppTestSupport.h"

#include <map>
#include <nlohmann/json.hpp>
#include <numeric>

using namespace apptest;
using wag::Json;

namespace {

constexpr int LAST = 22; // the last level with a template of its own

std::vector<Json> EventsOf(const std::filesystem::path& file, const std::string& kind) {
    std::vector<Json> out;
    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        auto j = Json::parse(line, nullptr, false);
        if (!j.is_discarded() && j["kind"] == kind) out.push_back(std::move(j));
    }
    return out;
}

// The slots a level template lists, in order, by their ToolType values.
std::vector<int> ToolsOfLevel(int level) {
    const std::map<std::string, int> slots = {
        {"SPRAYER", 1},    {"NAIL_CLIPPERS", 2},   {"NAIL_COVER", 3},  {"HEALING_CREAM", 4}, {"SOAP", 5},
        {"VACUUMER", 6},   {"TRIMMER", 7},         {"NEWSPAPERS", 8},  {"XRAY_SCANNER", 9},  {"PERFUME", 10},
        {"PAD_DECAL", 11}, {"CALLUS_REMOVER", 12}, {"CHOPSTICKS", 13}, {"TONGS", 14},        {"BANDAGE", 15},
        {"COMB", 16},      {"FLOSS", 17},          {"EXTRACTOR", 18}};
    const Json t = Json::parse(
        ReadText(std::string(WAGWELL_RESOURCES_DIR) + "/Level/Level " + std::to_string(level) + ".json"),
        nullptr, false);
    std::vector<int> out;
    for (const Json& c : t.value("components", Json::array()))
        if (c.value("type", "") == "LevelExtend")
            for (const Json& s : c["toolList"]) {
                const auto it = slots.find(s.get<std::string>());
                if (it == slots.end())
                    ADD_FAILURE() << "level " << level << " uses " << s << ": add its slot here";
                else
                    out.push_back(it->second);
            }
    return out;
}

} // namespace

TEST(AutoplayLevels, TheNewToolsComeInTheOrderTheirLevelsAreMeantToHave) {
    const std::map<int, std::vector<int>> expected = {
        {5, {2, 13}},   {6, {14, 8}},   {7, {9, 13}},   {8, {8, 2}},   {9, {9, 14, 13}}, {10, {2, 8, 13}},
        {11, {5, 1}},   {12, {10, 4}},  {13, {13, 15}}, {14, {14, 6}}, {15, {8, 5, 1}},  {16, {9, 11}},
        {17, {17, 14}}, {18, {18, 12}}, {19, {16, 7}},  {20, {2, 3}},  {21, {13, 17}},   {22, {8, 7, 16}}};
    for (const auto& [level, tools] : expected)
        EXPECT_EQ(ToolsOfLevel(level), tools) << "level " << level;
}

TEST(AutoplayLevels, EveryBuiltLevelFinishesByTouchWithItsToolsInOrder) {
    struct Case {
        const char* offers;
        int specialsPlayed; // a special level is offered after every fifth level
    };
    const Case cases[] = {{"decline", 0}, {"accept", LAST / 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offers);
        Scratch dir;
        const Result r =
            Headless("--autoplay 1-" + std::to_string(LAST) + " --autoplay-offers " + std::string(c.offers) +
                     " --data " + dir.Arg("data") + " --events " + dir.Arg("events.jsonl"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::filesystem::path events = dir / "events.jsonl";
        for (const Json& e : EventsOf(events, "error"))
            ADD_FAILURE() << e.dump();

        std::vector<int> levels;
        for (const Json& e : EventsOf(events, "autoplay_level"))
            levels.push_back(e["level"]);
        std::vector<int> all(LAST);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(levels, all);
        std::map<int, std::vector<int>> tools;
        for (const Json& e : EventsOf(events, "autoplay_task")) {
            if (e.contains("special")) continue;
            std::vector<int>& got = tools[e["level"].get<int>()];
            EXPECT_EQ(e["task"].get<int>(), int(got.size()) + 1) << e.dump();
            got.push_back(e["tool"]);
        }
        for (int level = 1; level <= LAST; ++level)
            EXPECT_EQ(tools[level], ToolsOfLevel(level)) << "level " << level;
        EXPECT_EQ(int(EventsOf(events, "autoplay_special").size()), c.specialsPlayed);
        EXPECT_EQ(SavedRecord(dir / "data")["current_normal_level"], LAST + 1);
    }
}
