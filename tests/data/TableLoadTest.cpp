// Loading tables from fixture content: bad files fail whole and loudly, lookups and fallbacks.
#include "engine/core/Log.h"
#include "game/data/DataTables.h"
#include "tests/data/DataTestSupport.h"

namespace {

using TableLoadTest = datatest::ScratchTest;

// Each case is written as Tools.json and the table is read afresh. A bad record costs the whole
// table: in the case of the stray 7, record 1 is valid, yet it must not be kept.
TEST_F(TableLoadTest, BadContentLeavesTheTableEmptyWithAnErrorNamingTheFile) {
    struct Case {
        const char* what;
        const char* text; // nullptr: no file at all
        // Text that must occur somewhere in a logged error, so a case fails if its file is refused
        // for some other reason.
        const char* reason;
    };
    const Case cases[] = {
        {"missing file", nullptr, "cannot be read"},
        {"invalid JSON", R"([{"id": 1, "name": "A", "slotId": 1, "require_video": 0},)", "not valid JSON"},
        {"not an array", R"({"id": 1})", "array"},
        {"record not an object", R"([{"id": 1, "name": "A", "slotId": 1, "require_video": 0}, 7])",
         "record 2"},
        {"string for a number", R"([{"id": 1, "name": "A", "slotId": "1", "require_video": 0}])", "slotId"},
        {"fraction for a number", R"([{"id": 1, "name": "A", "slotId": 1.5, "require_video": 0}])", "slotId"},
        {"number for a string", R"([{"id": 1, "name": 5, "slotId": 1, "require_video": 0}])", "name"},
        {"missing member", R"([{"id": 1, "name": "A", "slotId": 1}])", "require_video"},
        {"duplicate id", R"([{"id": 1, "name": "A", "slotId": 1, "require_video": 0},
                             {"id": 1, "name": "B", "slotId": 2, "require_video": 0}])",
         "used twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the round before, so that a case without text really meets a missing
        // file. Removing a file that is not there is no error.
        std::filesystem::remove(m_dir / "res" / "Data" / "Tools.json");
        if (c.text) WriteTable("Tools", c.text);
        // Without the reset the table of the previous case would still be in memory and the new
        // file would go unread.
        Tools::ResetForTests();
        // The capture has to exist before the first access below, because that access does the
        // loading and logs the errors.
        wag::LogCapture log;
        EXPECT_TRUE(Tools::data().empty());
        EXPECT_TRUE(Tools::rawData().empty());
        // In the cases with a record, id 1 mostly stands there as a complete free tool, so a true
        // here would mean that part of a refused file got through.
        EXPECT_FALSE(Tools::IsFreeTool(1));
        EXPECT_TRUE(log.HasError("Data/Tools.json"))
            << (log.Entries().empty() ? "" : log.Entries().back().text);
        // The last log entry is shown on failure. The check for an empty log comes first because
        // back() on an empty container is undefined.
        EXPECT_TRUE(log.HasError(c.reason)) << (log.Entries().empty() ? "" : log.Entries().back().text);
    }
}

// The ids run 5, 9, 1, 7, so a table sorted by id would show up in all three lists.
TEST_F(TableLoadTest, ToolsSplitIntoFreeAndRewardInFileOrder) {
    WriteTable("Tools", R"([
        {"id": 5, "name": "T5", "slotId": 2, "require_video": 0},
        {"id": 9, "name": "T9", "slotId": 1, "require_video": 2},
        {"id": 1, "name": "T1", "slotId": 1, "require_video": 0},
        {"id": 7, "name": "T7", "slotId": 3, "require_video": 1}])");
    // Reduces a table to its ids in iteration order, so that order and membership are compared in
    // one step.
    auto ids = [](const RecordTable<ToolData>& table) {
        std::vector<int> out;
        for (const auto& tool : table)
            out.push_back(tool.id);
        return out;
    };
    EXPECT_EQ(ids(Tools::data()), (std::vector<int>{5, 9, 1, 7}));
    EXPECT_EQ(ids(Tools::free()), (std::vector<int>{5, 1}));
    EXPECT_EQ(ids(Tools::reward()), (std::vector<int>{9, 7})) << "require_video 2 is a reward tool like 1";
    EXPECT_TRUE(Tools::IsFreeTool(1));
    EXPECT_FALSE(Tools::IsFreeTool(9));
    // An id that is in no record is not free, which differs from "not a reward tool": callers
    // cannot take false to mean the tool exists.
    EXPECT_FALSE(Tools::IsFreeTool(42));
    // Find goes by id and not by position: 9 is the second record here.
    EXPECT_EQ(Tools::data().Find(9)->name, "T9");
}

// An absent record gives 0 up to the last template and a fixed amount after it. For Reward, level
// 56 gives 0 and level 57 gives 500; for special levels the step lies between 10 and 11.
TEST_F(TableLoadTest, AmountLookupsFallBackOnlyPastTheLastTemplate) {
    // Level 56 and special level 10 are deliberately absent.
    WriteTable("NormalLevel", R"([
        {"id": 1, "pet_model": 3, "reward": 120, "receive_tool": 4, "tip": 0, "next_special_level": 1, "prefab_id": 0},
        {"id": 2, "pet_model": 4, "reward": 130, "receive_tool": 0, "tip": 400, "next_special_level": 0, "prefab_id": 1}])");
    WriteTable("SpecialLevel", R"([
        {"id": 1, "pet_model": 7, "reward": 600, "asking_text": "A", "play_text": "P", "level_title": "T"}])");
    struct Case {
        // A plain function pointer is enough because the lookups are static, and it lets one loop
        // cover both level tables.
        int (*lookup)(int);
        const char* name;
        int levelId;
        int expected;
    };
    // The PrefabId rows pin another rule: level 1 stores prefab_id 0 and level 2 stores 1, and
    // both must come back as 1.
    const Case cases[] = {
        {NormalLevels::Reward, "Reward", 2, 130},
        {NormalLevels::Reward, "Reward", 56, 0},
        {NormalLevels::Reward, "Reward", 57, 500},
        {NormalLevels::Tip, "Tip", 2, 400},
        {NormalLevels::Tip, "Tip", 1, 0},
        {NormalLevels::Tip, "Tip", 56, 0},
        {NormalLevels::Tip, "Tip", 57, 1300},
        {SpecialLevels::Reward, "SpecialReward", 1, 600},
        {SpecialLevels::Reward, "SpecialReward", 10, 0},
        {SpecialLevels::Reward, "SpecialReward", 11, 2250},
        {NormalLevels::PrefabId, "PrefabId", 1, 1},
        {NormalLevels::PrefabId, "PrefabId", 2, 1},
    };
    // Nothing has been looked up yet, so an error from loading either fixture table would also
    // break the count of zero below.
    wag::LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ(c.lookup(c.levelId), c.expected) << c.name << "(" << c.levelId << ")";
    EXPECT_EQ(log.ErrorCount(), 0u) << "the amount lookups are allowed to miss";

    EXPECT_EQ(NormalLevels::GetPetModelId(1), 3);
    EXPECT_EQ(NormalLevels::GetReceiveToolId(1), 4);
    EXPECT_TRUE(NormalLevels::IsSpecialLevelNext(1));
    EXPECT_FALSE(NormalLevels::IsSpecialLevelNext(2));
    // HasTip follows the stored amount: level 1 has tip 0 and so no tip, level 2 has 400.
    EXPECT_FALSE(NormalLevels::HasTip(1));
    EXPECT_TRUE(NormalLevels::HasTip(2));
    EXPECT_EQ(SpecialLevels::GetPetModelId(1), 7);

    // Other lookups need the record: a miss is a bug of the caller, logged, not a crash.
    EXPECT_EQ(NormalLevels::GetPetModelId(30), 0);
    EXPECT_TRUE(log.HasError("NormalLevels has no record with id 30"));
}

// The three tables are loaded under one capture to show that a refused Frames file leaves Decors
// and Partner usable.
TEST_F(TableLoadTest, UpgradeAndPartnerTablesKeepFileOrder) {
    WriteTable("Decors", R"([{"id": 2, "slotId": 1, "price": 100}, {"id": 1, "slotId": 2, "price": 250}])");
    WriteTable("Frames", R"([{"id": 1, "slotId": 1, "price": "cheap"}])");
    WriteTable("Partner", R"([{"id": 1, "name": "B", "privacy_url": "https://b.example.com"},
                              {"id": 2, "name": "A", "privacy_url": "https://a.example.com"}])");
    wag::LogCapture log;
    // An ASSERT, since the indexing below would run past the end of a table that failed to load.
    ASSERT_EQ(Decors::rawData().size(), 2u);
    EXPECT_EQ(Decors::rawData()[0].id, 2);
    // Iteration starts at the first record of the file, id 2, although id 1 is smaller.
    EXPECT_EQ(Decors::data().begin()->id, 2);
    EXPECT_EQ(Decors::data().Find(1)->price, 250);
    EXPECT_TRUE(Frames::data().empty());
    // The message gives the file, then the record, then the member. Records are counted from 1, so
    // the first one is "record 1" and not 0.
    EXPECT_TRUE(log.HasError("Data/Frames.json: record 1: member \"price\""));
    ASSERT_EQ(Partners::data().size(), 2u);
    EXPECT_EQ(Partners::data()[0].name, "B");
}

// Oversized or deeply nested input must be refused with one error that stays short, however large
// the offending value is.
TEST_F(TableLoadTest, HostileTablesAreRefusedWithShortMessages) {
    // A record cut off just before the value of require_video. Each case that uses it appends a
    // value and the closing "}]".
    const std::string tool = R"({"id": 1, "name": "A", "slotId": 1, "require_video": )";
    // Builds balanced brackets, so nested(3) is "[[[]]]" and the text is valid JSON: depth alone
    // is what gets it refused.
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    std::string longList = "[1";
    for (int i = 0; i < 100000; ++i)
        longList += ", 1";
    longList += "]";
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"100,000 nested arrays", nested(100000), "arrays and objects nest deeper than 256 levels"},
        {"deep inside a record", "[" + tool + nested(300) + "}]",
         "arrays and objects nest deeper than 256 levels"},
        {"a deep value within the bound", "[" + tool + nested(250) + "}]",
         "member \"require_video\" should be a whole number, got " + std::string(60, '[') + "..."},
        {"a huge string", "[" + tool + "\"" + std::string(1000000, 'x') + "\"}]",
         "member \"require_video\" should be a whole number, got \"xxxxxxxx"},
        {"a huge array", "[" + tool + longList + "}]", "got [1, 1"},
        {"an int past its range", "[" + tool + "5000000000}]", "should be a whole number, got 5000000000"},
        {"an int as a float", "[" + tool + "1e20}]", "should be a whole number, got 1e+20"},
        {"broken text says where", "[" + tool + "0},\n  {\"id\": 2 \"name\"}]",
         "not valid JSON: parse error at line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTable("Tools", c.text);
        Tools::ResetForTests();
        wag::LogCapture log;
        EXPECT_TRUE(Tools::data().empty());
        // Exactly one error is wanted, not one for each level or element. It is an ASSERT because
        // front() needs an entry.
        ASSERT_EQ(log.ErrorCount(), 1u);
        const std::string& error = log.Entries().front().text;
        EXPECT_TRUE(error.starts_with("Data/Tools.json: ")) << error.substr(0, 300);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error.substr(0, 300);
        // The million-character string would blow this bound if the value were quoted whole. The
        // failure texts are cut to 300 characters for the same reason.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 300);
    }
}

// LoadAll must go on past a bad file, so the good tables and the reports on the later files both
// depend on it not stopping early.
TEST_F(TableLoadTest, BootLoadsEveryTableAtOnceAndNamesEachBadFile) {
    // Three broken, one missing, two good (and no translations): each bad one is reported now, by name, and
    // stays empty.
    WriteTable("Tools", R"([{"id": 1, "name": "A", "slotId": "one", "require_video": 0}])");
    WriteTable("Decors", R"([{"id": 1, "slotId": 1, "price": 100}, {"id": 2, "slotId": 2, "price": 300}])");
    // The text breaks off inside the first record, so it fails as JSON before any member is
    // checked.
    WriteTable("Frames", R"([{"id": 1, "slotId": 1)");
    WriteTable("SpecialLevel",
               R"([{"id": 1, "pet_model": 7, "reward": 600, "asking_text": "A", "play_text": "P",
                                    "level_title": "T"}])");
    WriteTable("Partner", R"({"id": 1})");
    wag::LogCapture log;
    DataTables::LoadAll();
    const char* refused[] = {"Data/Tools.json: record 1: member \"slotId\"",
                             "Data/Frames.json: not valid JSON", "Data/NormalLevel.json: cannot be read",
                             "Data/Partner.json: should hold an array", "Data/Localization.json"};
    for (const char* r : refused)
        EXPECT_TRUE(log.HasError(r)) << r;
    // Counts the tables reported as left empty: Tools, Frames, NormalLevel and Partner make 4. The
    // missing translations are an error too but do not use this wording.
    size_t leftEmpty = 0;
    for (const auto& e : log.Entries())
        leftEmpty += e.text.find("the table is left empty") != std::string::npos;
    EXPECT_EQ(leftEmpty, 4u);
    // The missing level table is also reported by the resource reader; the translations are missing too.
    EXPECT_EQ(log.ErrorCount(), 6u);
    // The game runs on what loaded, and nothing loads (or complains) twice.
    log.Clear();
    // The log was just cleared, so a table that tried to load again on access would add an error
    // and break the final count of zero.
    EXPECT_EQ(Decors::rawData().size(), 2u);
    EXPECT_EQ(SpecialLevels::Reward(1), 600);
    EXPECT_TRUE(Tools::data().empty());
    EXPECT_TRUE(Frames::data().empty());
    EXPECT_TRUE(NormalLevels::rawData().empty());
    EXPECT_TRUE(Partners::data().empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

} // namespace
