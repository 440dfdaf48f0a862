// Damaged saves through the headless game: every start gets in, and the progress that can be read
// is what the player sees and what is saved.
#include "engine/core/Events.h"
#include "tests/apps/AppTestSupport.h"
#include "tests/store/StoreTestSupport.h"

namespace {

using apptest::Headless;
using apptest::Result;
using apptest::Scratch;
using wag::Json;

// The table is made by hand so that a test can put in rows with a kind that does not match their
// value. In a STRICT table an ANY column keeps the type it was given: a blob stays a blob and text
// that looks like a number stays text.
const char* const CREATE_STORE = "PRAGMA journal_mode=WAL; CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, "
                                 "kind INTEGER NOT NULL, value ANY) "
                                 "STRICT, WITHOUT ROWID;";

// The level, coins and gift time differ from what the cases below expect for an unreadable record,
// so a kept value cannot be mistaken for a fallback.
const std::string LEVEL_40 =
    R"({"current_normal_level":40,"current_special_level":3,"money":9000,)"
    R"("unlocked_tools":[1,2,5],"unlocked_decors":[3],"unlocked_frames":[1],)"
    R"("next_gift_time":"01/01/2026 09:03:00","first_open_time":"12/01/2025 08:00:00",)"
    R"("reward_video_watched":6})";

// Makes an SQL text literal, in which a single quote is written twice: it's becomes 'it''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Changes the first match only. The text searched for must be present: otherwise find gives npos
// and replace throws.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

struct Started {
    Result result;
    std::string events;
    Json record; // as saved, none when it is not JSON
    std::string backup;
};

// Runs the game for five frames, then reads its event file and its database from outside. What the
// test sees is therefore what reached the disk, not what the game held in memory.
Started Start(const Scratch& dir, const std::string& flags = "") {
    Started run;
    run.result = Headless("--frames 5 --data " + dir.Arg("data") + " --events " + dir.Arg("events.jsonl") +
                          " " + flags);
    run.events = apptest::ReadText(dir / "events.jsonl");
    const auto file = dir / "data" / "store.sqlite";
    // The last argument turns parse exceptions off, so text that is not JSON gives a value that
    // fails the is_object check.
    run.record = Json::parse(wag::testing::RawQuery(file, "SELECT value FROM kv WHERE key = 'USER_DATA'"),
                             nullptr, false);
    // Without a backup row the inner SELECT is NULL, which ifnull turns into the empty text the
    // cases use for no backup.
    run.backup = wag::testing::RawQuery(
        file, "SELECT ifnull((SELECT CAST(value AS TEXT) FROM kv WHERE key = 'USER_DATA_BACKUP_1'), '')");
    return run;
}

TEST(RecordProcess, EveryStartGetsInWithWhatCanBeRead) {
    struct Case {
        const char* name;
        std::string row; // kind, value as SQL
        int level;       // in the record saved after the start
        int money;
        const char* giftTime;
        const char* error;  // part of an error event
        std::string backup; // the text kept as it was, "" for none
    };
    const std::string coinsAsText = Replaced(LEVEL_40, "9000", "\"9000\"");
    const std::string farYear = Replaced(LEVEL_40, "01/01/2026 09:03:00", "01/01/9999 00:00:00");
    // A reader that calls itself for each bracket would need 60,000 nested calls here.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    const char* const SESSION = "01/01/2026 09:00:00";
    // The first three rows hold text with damaged content, so the original is kept as a backup.
    // The last two hold a sound record stored under the wrong type or kind: it is read in full and
    // reported, but needs no backup.
    const Case cases[] = {
        {"coins as text", "2, " + Quoted(coinsAsText), 40, 0, "01/01/2026 09:03:00", "\\\"money\\\"",
         coinsAsText},
        {"nested 60,000 deep", "2, " + Quoted(deep), 1, 0, SESSION, "not a JSON object", deep},
        {"year 9999", "2, " + Quoted(farYear), 40, 9000, SESSION, "\\\"next_gift_time\\\"", farYear},
        {"stored as a blob", "2, CAST(" + Quoted(LEVEL_40) + " AS BLOB)", 40, 9000, "01/01/2026 09:03:00",
         "(USER_DATA)", ""},
        {"marked as a number", "0, " + Quoted(LEVEL_40), 40, 9000, "01/01/2026 09:03:00", "(USER_DATA)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch dir;
        std::filesystem::create_directories(dir / "data");
        // RawExec gives back an empty text when the SQL went through.
        ASSERT_EQ(wag::testing::RawExec(dir / "data" / "store.sqlite",
                                        std::string(CREATE_STORE) + "INSERT INTO kv VALUES ('USER_DATA', " +
                                            c.row + ")"),
                  "");
        const Started run = Start(dir);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output.substr(0, 2000);
        ASSERT_TRUE(run.record.is_object()) << "a sound record is saved";
        EXPECT_EQ(run.record["current_normal_level"], c.level);
        EXPECT_EQ(run.record["money"], c.money);
        EXPECT_EQ(run.record["next_gift_time"], c.giftTime);
        // The message sits inside a JSON string in the event file, where its quotes are escaped;
        // that is why the case texts look for a backslash before each quote.
        EXPECT_NE(run.events.find(c.error), std::string::npos) << run.events.substr(0, 2000);
        // Compared inside EXPECT_TRUE so that a mismatch prints 200 characters and not the whole
        // 120,000 of the deep case.
        EXPECT_TRUE(run.backup == c.backup) << run.backup.substr(0, 200);
    }
}

TEST(RecordProcess, AnOlderRecordKeepsItsFirstOpenDateOnLaterStarts) {
    Scratch dir;
    std::filesystem::create_directories(dir / "data");
    ASSERT_EQ(
        wag::testing::RawExec(dir / "data" / "store.sqlite",
                              std::string(CREATE_STORE) +
                                  R"(INSERT INTO kv VALUES ('USER_DATA', 2, '{"current_normal_level":12}'))"),
        "");
    // Both starts share one data folder. The first finds no first_open_time, fills in its own date
    // and saves it; the second, four days later, must read that date back and not put in its own.
    for (const char* date : {"2026-01-01T09:00:00Z", "2026-01-05T10:00:00Z"}) {
        SCOPED_TRACE(date);
        const Started run = Start(dir, std::string("--date ") + date);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output.substr(0, 2000);
        EXPECT_EQ(run.record["current_normal_level"], 12);
        EXPECT_EQ(run.record["first_open_time"], "01/01/2026 09:00:00");
    }
}

} // namespace
