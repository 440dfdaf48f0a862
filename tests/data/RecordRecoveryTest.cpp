// A damaged stored record costs only its damaged members, and the text as it was is kept.
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "tests/data/DataTestSupport.h"
#include "tests/store/FaultyDiskVfs.h"

#include <algorithm>
#include <functional>
#include <regex>

namespace {

using namespace std::chrono;

// 2023-11-14 22:13:20 UTC, 11/15/2023 01:13:20 in the test's zone: the load moment.
const DateTime::Seconds MOMENT{seconds(1'700'000'000)};
const char* const NOW = "11/15/2023 01:13:20";

// These are all the members of a saved record, in the order they are written, so the test can
// check that sound members are not named as well as that damaged ones are.
const char* const MEMBERS[] = {"current_normal_level", "current_special_level", "money",
                               "unlocked_tools",       "unlocked_decors",       "unlocked_frames",
                               "next_gift_time",       "first_open_time",       "reward_video_watched"};

// A player forty levels in, with a value in every member that differs from a new player's.
const std::string SOUND = R"({"current_normal_level":40,"current_special_level":3,"money":9000,)"
                          R"("unlocked_tools":[1,2,5],"unlocked_decors":[3],"unlocked_frames":[1],)"
                          R"("next_gift_time":"11/15/2023 01:16:20","first_open_time":"11/10/2023 08:00:00",)"
                          R"("reward_video_watched":6})";

// SOUND with one member's value text replaced.
std::string With(const std::string& record, const std::string& name, const std::string& value) {
    // The value is matched as a list up to the first ], a text up to the next quote, or a bare
    // value up to a comma or brace. That fits SOUND, but would stop too early in a nested list or
    // a text with escaped quotes, so a member already replaced by such a value must not be
    // replaced again.
    const std::regex member("\"" + name + "\":(\\[[^\\]]*\\]|\"[^\"]*\"|[^,}]*)");
    // The new value is used as a regex format string, in which a dollar sign has a special
    // meaning, so values should not contain one.
    return std::regex_replace(record, member, "\"" + name + "\":" + value,
                              std::regex_constants::format_first_only);
}

std::string Nested(int depth, const std::string& open, const std::string& close,
                   const std::string& inside = "") {
    // Depth 2 with {"a": and } around 0 gives {"a":{"a":0}}. Objects need the inner value to be
    // valid JSON, while brackets may stay empty.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inside;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Fixes the clock and the time zone, so a date that falls back to the load moment has a known
// text.
class RecordRecoveryTest : public datatest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // Must follow the base SetUp, whose reset clears the test clock. Restart leaves the clock
        // alone, so the moment holds across the starts within a test.
        DateTime::SetNowForTests(MOMENT);
    }
    // Stores `text` as the record and starts the game again on it.
    void StartOn(const std::string& text) {
        // Saves before restarting, so the next start reads the text from the file. The record
        // itself is not parsed until the test first calls User::data().
        wag::Store::SetString(User::KEY, text);
        ASSERT_TRUE(wag::Store::Save());
        Restart();
    }
    // The record the next start finds on disk.
    std::string RecordOnDisk() {
        // Restart drops the player in memory, and the text is then fetched without User::data(),
        // so nothing is repaired on the way: this is what the earlier start wrote.
        Restart();
        return wag::Store::GetString(User::KEY);
    }

    // In a TZ value a minus means east of UTC, so this is UTC+3. As a member it is set before
    // SetUp and undone after TearDown.
    datatest::ZoneGuard m_zone{"XYZ-3"};
};

// Each case stores a damaged record, reads it through User::data(), and then starts once more to
// show that the repair and the backup both reached the disk.
TEST_F(RecordRecoveryTest, EachDamagedMemberKeepsItsInitialValueAndEveryOtherIsKept) {
    struct Case {
        const char* name;
        std::string stored;
        std::string expected;             // the record after the start, as saved
        std::vector<std::string> damaged; // members the error line names
    };
    const std::string bigText(8 << 20, 'x');
    // The added 20 is the length of the searched text, so the record ends right after the comma in
    // [1, and the list is left open.
    const std::string cutAfterMoney = SOUND.substr(0, SOUND.find("\"unlocked_tools\":[1,") + 20);
    // A value of the wrong type gives way to the new player's value, while a number out of range
    // moves to the nearest limit: level -3 becomes 1 and 2147483000 coins become 1000000000. A
    // list is kept or dropped as a whole: [1,"2",5] turns into the initial [1], without the 5.
    const Case cases[] = {
        {"coins as text", With(SOUND, "money", R"("9000")"), With(SOUND, "money", "0"), {"money"}},
        {"coins with a fraction", With(SOUND, "money", "1.5"), With(SOUND, "money", "0"), {"money"}},
        {"coins past int", With(SOUND, "money", "99999999999"), With(SOUND, "money", "0"), {"money"}},
        {"negative coins", With(SOUND, "money", "-50"), With(SOUND, "money", "0"), {"money"}},
        {"coins near overflow",
         With(SOUND, "money", "2147483000"),
         With(SOUND, "money", "1000000000"),
         {"money"}},
        {"negative level",
         With(SOUND, "current_normal_level", "-3"),
         With(SOUND, "current_normal_level", "1"),
         {"current_normal_level"}},
        {"huge level",
         With(SOUND, "current_normal_level", "2147483647"),
         With(SOUND, "current_normal_level", "1000000"),
         {"current_normal_level"}},
        {"special level 0",
         With(SOUND, "current_special_level", "0"),
         With(SOUND, "current_special_level", "1"),
         {"current_special_level"}},
        {"negative video count",
         With(SOUND, "reward_video_watched", "-1"),
         With(SOUND, "reward_video_watched", "0"),
         {"reward_video_watched"}},
        {"a text in the tools",
         With(SOUND, "unlocked_tools", R"([1,"2",5])"),
         With(SOUND, "unlocked_tools", "[1]"),
         {"unlocked_tools"}},
        {"decorations not a list",
         With(SOUND, "unlocked_decors", "7"),
         With(SOUND, "unlocked_decors", "[]"),
         {"unlocked_decors"}},
        {"year 9999",
         With(SOUND, "next_gift_time", R"("12/31/9999 23:59:59")"),
         With(SOUND, "next_gift_time", std::string("\"") + NOW + "\""),
         {"next_gift_time"}},
        {"year 0",
         With(SOUND, "first_open_time", R"("01/01/0000 00:00:00")"),
         With(SOUND, "first_open_time", std::string("\"") + NOW + "\""),
         {"first_open_time"}},
        {"date as a number",
         With(SOUND, "first_open_time", "12"),
         With(SOUND, "first_open_time", std::string("\"") + NOW + "\""),
         {"first_open_time"}},
        {"coins nested 60,000 deep",
         With(SOUND, "money", Nested(60000, "[", "]")),
         With(SOUND, "money", "0"),
         {"money"}},
        {"frames nested 60,000 deep",
         With(SOUND, "unlocked_frames", Nested(60000, "{\"a\":", "}", "0")),
         With(SOUND, "unlocked_frames", "[]"),
         {"unlocked_frames"}},
        {"8 MB of text for coins",
         With(SOUND, "money", "\"" + bigText + "\""),
         With(SOUND, "money", "0"),
         {"money"}},
        {"two members at once",
         With(With(SOUND, "money", "null"), "unlocked_frames", R"({"a":1})"),
         With(With(SOUND, "money", "0"), "unlocked_frames", "[]"),
         {"money", "unlocked_frames"}},
        // Members before the break are kept; the one it cuts and all after it are lost and named.
        {"cut inside the tools",
         cutAfterMoney,
         With(With(With(With(With(With(SOUND, "unlocked_tools", "[1]"), "unlocked_decors", "[]"),
                             "unlocked_frames", "[]"),
                        "next_gift_time", std::string("\"") + NOW + "\""),
                   "first_open_time", std::string("\"") + NOW + "\""),
              "reward_video_watched", "0"),
         {"unlocked_tools", "unlocked_decors", "unlocked_frames", "next_gift_time", "first_open_time",
          "reward_video_watched"}},
        // 90 of 9000 must not pass for the coins.
        {"cut inside a number",
         SOUND.substr(0, SOUND.find("9000") + 2),
         R"({"current_normal_level":40,"current_special_level":3,"money":0,"unlocked_tools":[1],)"
         R"("unlocked_decors":[],"unlocked_frames":[],"next_gift_time":"11/15/2023 01:13:20",)"
         R"("first_open_time":"11/15/2023 01:13:20","reward_video_watched":0})",
         {"money", "unlocked_tools", "unlocked_decors", "unlocked_frames", "next_gift_time",
          "first_open_time", "reward_video_watched"}},
        {"text after the record", SOUND + "xyz", SOUND, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the backup of the case before, so the one made here is number 1 again.
        wag::Store::DeleteAll();
        StartOn(c.stored);

        // Starts before the first User::data() call, since that call is what reads the record and
        // logs the damage.
        wag::LogCapture log;
        EXPECT_EQ(User::data().ToJson(), c.expected);
        // Even two damaged members, or a cut that loses six, share one line. Text after a complete
        // record is also reported, though no member is named.
        ASSERT_EQ(log.ErrorCount(), 1u) << "one line reports the damage";
        const std::string& line = log.Entries().front().text;
        // Matters for the case with 8 MB of text, whose value must not be copied whole into the
        // log.
        EXPECT_LT(line.size(), 2000u) << "values are cut in the message";
        EXPECT_NE(line.find(User::BackupKey(1)), std::string::npos) << line.substr(0, 300);
        for (const char* name : MEMBERS) {
            // The line names a damaged member in quotes, and those lost after a cut as a plain
            // list with a space before each name. Either form counts as named.
            const bool named = line.find(std::string("\"") + name + "\"") != std::string::npos ||
                               line.find(std::string(" ") + name) != std::string::npos;
            const bool damaged = std::find(c.damaged.begin(), c.damaged.end(), name) != c.damaged.end();
            EXPECT_EQ(named, damaged) << name << " in: " << line.substr(0, 300);
        }

        // Repaired and backed up at once: the next start reads the repaired record silently.
        EXPECT_EQ(RecordOnDisk(), c.expected);
        // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes.
        EXPECT_TRUE(wag::Store::GetString(User::BackupKey(1)) == c.stored) << "the text as it was";
        wag::LogCapture again;
        EXPECT_EQ(User::data().ToJson(), c.expected);
        // The repaired record must be sound by the reader's own rules; if not, each start would
        // report damage again and add another backup.
        EXPECT_EQ(again.ErrorCount(), 0u);
        EXPECT_FALSE(wag::Store::HasKey(User::BackupKey(2)));
    }
}

TEST_F(RecordRecoveryTest, EachProblemIsReportedAsWhatItIs) {
    // 300 brackets go past the limit of 256 levels and are reported as too deep. 254 stay within
    // it even with the record's own brace, so that value is faulted for its type instead.
    const std::pair<std::string, const char*> cases[] = {
        {With(SOUND, "money", Nested(300, "[", "]")), "member \"money\" nests deeper than 256 levels"},
        {With(SOUND, "money", Nested(254, "[", "]")), "member \"money\" should be a whole number, got [[["},
        {With(SOUND, "money", "-50"), "member \"money\" was -50, kept as 0"},
        {SOUND.substr(0, SOUND.find("first_open")),
         "; not read from there: first_open_time, reward_video_watched"},
        {SOUND.substr(0, SOUND.find("\"unlocked_decors\"") + 3),
         "; not read from there: unlocked_decors, unlocked_frames"},
        {SOUND.substr(0, 30), "; not read from there: current_normal_level, current_special_level, money"},
        {SOUND + "]", "; every member was read before it"},
        {"[" + SOUND + "]", "not a JSON object"},
    };
    for (const auto& [text, reason] : cases) {
        // Reads the text directly, without a store, so the wording is tested apart from saving and
        // backups.
        const StoredUserData stored = UserData::Read(text);
        // The list has one entry for each problem, not for each member: a cut that loses two
        // members is still a single entry.
        ASSERT_EQ(stored.damaged.size(), 1u) << text.substr(0, 80);
        EXPECT_NE(stored.damaged[0].find(reason), std::string::npos) << stored.damaged[0];
    }
}

TEST_F(RecordRecoveryTest, AValueWithNoRecordInItStartsANewPlayerAndIsKept) {
    struct Case {
        std::function<void()> store;
        std::function<void(const std::string& backup)> expectKept;
    };
    // Pairs storing a text with the check that the backup equals it. Both lambdas hold their own
    // copy, because they run after this call has returned.
    auto text = [](std::string stored) {
        return Case{[stored] { wag::Store::SetString(User::KEY, stored); },
                    [stored](const std::string& key) { EXPECT_TRUE(wag::Store::GetString(key) == stored); }};
    };
    // None of these yields a single member: the first breaks off before its value, and {}x is a
    // complete but empty object with text after it.
    std::vector<Case> cases = {text(R"({"money":)"),          text("[1,2]"),
                               text(R"("a text")"),           text("{}x"),
                               text(Nested(60000, "[", "]")), text(Nested(60000, "{\"a\":", "}", "0"))};
    // A number under the record's key must be backed up as a number, so the kind is checked along
    // with the value.
    cases.push_back({[] { wag::Store::SetInt(User::KEY, 40); },
                     [](const std::string& key) {
                         EXPECT_EQ(wag::Store::KindOf(key), wag::ValueKind::Int);
                         EXPECT_EQ(wag::Store::GetInt(key), 40);
                     }});
    // 40.5 has an exact binary form, so it can be compared without a tolerance.
    cases.push_back({[] { wag::Store::SetFloat(User::KEY, 40.5f); },
                     [](const std::string& key) { EXPECT_EQ(wag::Store::GetFloat(key), 40.5f); }});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        wag::Store::DeleteAll();
        cases[i].store();
        // Written to the file before the restart, which would otherwise lose the value.
        ASSERT_TRUE(wag::Store::Save());
        Restart();

        wag::LogCapture log;
        EXPECT_EQ(User::data().current_normal_level, 1);
        EXPECT_EQ(User::data().unlocked_tools, std::vector<int>{1});
        EXPECT_TRUE(log.HasError(User::BackupKey(1)));

        std::string error;
        // RecordOnDisk starts the game again, so the backup checked after it also comes from the
        // file and not from memory.
        EXPECT_TRUE(UserData::FromJson(RecordOnDisk(), error)) << error;
        cases[i].expectKept(User::BackupKey(1));
    }
}

TEST_F(RecordRecoveryTest, EachDamagedStartKeepsItsOwnBackup) {
    // A key an older build wrote, and one from an earlier damaged start: neither may be overwritten.
    wag::Store::SetString("USER_DATA_BACKUP", "older build");
    // Number 1 is taken before the first damaged start, so the two starts below have to use
    // numbers 2 and 3.
    wag::Store::SetString(User::BackupKey(1), "first");
    const std::string damaged[] = {With(SOUND, "money", "\"a\""), With(SOUND, "money", "\"b\"")};
    wag::LogCapture log;
    for (const std::string& text : damaged) {
        StartOn(text);
        // This call reads the record and makes the backup; StartOn alone does neither. The next
        // round then overwrites the record with other damaged text.
        User::data();
    }
    // Starts again so that the checks below read what was saved.
    Restart();
    EXPECT_EQ(wag::Store::GetString("USER_DATA_BACKUP"), "older build");
    EXPECT_EQ(wag::Store::GetString(User::BackupKey(1)), "first");
    EXPECT_EQ(wag::Store::GetString(User::BackupKey(2)), damaged[0]);
    EXPECT_EQ(wag::Store::GetString(User::BackupKey(3)), damaged[1]);
    // Only the coins were damaged, so the level survives both repairs.
    EXPECT_EQ(User::data().current_normal_level, 40);
}

TEST_F(RecordRecoveryTest, ARecordMissingMembersIsSavedAtOnceSoItsDatesStayPut) {
    // Six of the nine members are missing, both dates among them.
    const std::string older = R"({"current_normal_level":12,"money":300,"unlocked_tools":[1,4]})";
    StartOn(older);
    {
        wag::LogCapture log;
        EXPECT_EQ(User::data().current_normal_level, 12);
        // A missing member gets its initial value silently, unlike one that is present but
        // unusable.
        EXPECT_EQ(log.ErrorCount(), 0u) << "an older save is not damage";
    }
    // A day later the first open is still the first start's moment.
    DateTime::SetNowForTests(MOMENT + hours(30));
    // The three stored members are unchanged and the other six are filled in, which shows that the
    // first read wrote the completed record back.
    EXPECT_EQ(RecordOnDisk(),
              R"({"current_normal_level":12,"current_special_level":1,"money":300,)"
              R"("unlocked_tools":[1,4],"unlocked_decors":[],"unlocked_frames":[],)"
              R"("next_gift_time":"11/15/2023 01:13:20","first_open_time":"11/15/2023 01:13:20",)"
              R"("reward_video_watched":0})");
    // If the date had not been saved, this start would fill in its own moment, 11/16/2023
    // 07:13:20, thirty hours on.
    EXPECT_EQ(User::data().first_open_time, DateTime(MOMENT));
    EXPECT_FALSE(wag::Store::HasKey(User::BackupKey(1)));
}

TEST_F(RecordRecoveryTest, ASoundRecordIsReadWithoutWritingAnything) {
    StartOn(SOUND);
    int saves = 0;
    // Added after StartOn, which saves the store itself; from here on only saves caused by reading
    // the record are counted.
    int listener = wag::Events::AddListener([&](std::string_view kind, const wag::Json&) {
        if (kind == "store_saved") ++saves;
    });
    wag::LogCapture log;
    // Equal text also shows that the members are written back in the same order and format in
    // which they were read.
    EXPECT_EQ(User::data().ToJson(), SOUND);
    // The listener holds a reference to the local counter, so it has to go before the test
    // returns.
    wag::Events::RemoveListener(listener);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RecordRecoveryTest, AStoreThatCannotBeWrittenStillShowsTheSavedPlayer) {
    for (auto fault : {wag::testing::DiskFault::Full, wag::testing::DiskFault::ReadOnly}) {
        SCOPED_TRACE(fault == wag::testing::DiskFault::Full ? "full disk" : "read-only folder");
        wag::Store::DeleteAll();
        StartOn(SOUND);
        // The store is closed before the faulty disk is put in place, so that the open below goes
        // through it.
        User::ResetForTests();
        wag::Store::ResetForTests();
        {
            wag::testing::FaultyDiskVfs disk(fault);
            wag::LogCapture log;
            // Open reports the failure, yet the saved record must still be readable afterwards.
            EXPECT_FALSE(wag::Store::Open(m_dir / "store.sqlite"));
            EXPECT_EQ(User::data().ToJson(), SOUND);
            User::data().money += 100; // played on; kept in memory only
            // The save cannot reach the file; the log has to say that the progress is held in
            // memory.
            User::Save();
            EXPECT_TRUE(log.HasError("memory"));
            // Both are reset while the faulty disk still exists, since the store opened on it must
            // be closed before the block ends.
            User::ResetForTests();
            wag::Store::ResetForTests();
        }
        // The next start with a working disk finds the save as it was.
        EXPECT_EQ(RecordOnDisk(), SOUND);
        // The record was never damaged, only the disk, so no backup may appear.
        EXPECT_FALSE(wag::Store::HasKey(User::BackupKey(1)));
    }
}

} // namespace
