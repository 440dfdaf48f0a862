// The stored form of the player record, first start, reload, and what a damaged save does.
#include "engine/core/Log.h"
#include "tests/data/DataTestSupport.h"

namespace {

using namespace std::chrono;

// 2023-11-14 22:13:20 UTC.
const DateTime::Seconds MOMENT{seconds(1'700'000'000)};

// As a member, the zone guard lives from before SetUp until after TearDown, so the dates of a
// whole test are read and written in the same zone.
class UserStoreTest : public datatest::ScratchTest {
protected:
    // Three hours east of UTC and no summer time: local time shows, and no gap can bite.
    datatest::ZoneGuard m_zone{"XYZ-3"};
};

// The text is compared whole, so a renamed, reordered or added member fails here. 22:13:20 UTC
// plus three hours is 01:13:20 on the next day, which is why the date reads 11/15.
TEST_F(UserStoreTest, NewRecordHasNineMembersInOrderWithLocalDates) {
    // The clock is fixed before the record is built, because both of its dates start at the
    // current moment.
    DateTime::SetNowForTests(MOMENT);
    UserData user;
    user.Init();
    EXPECT_EQ(user.ToJson(),
              R"({"current_normal_level":1,"current_special_level":1,"money":0,)"
              R"("unlocked_tools":[1],"unlocked_decors":[],"unlocked_frames":[],)"
              R"("next_gift_time":"11/15/2023 01:13:20","first_open_time":"11/15/2023 01:13:20",)"
              R"("reward_video_watched":0})");
}

// Fields have a fixed width and the month comes first, so "1/15/2023" and "15/11/2023" are both
// refused, as are days that do not exist. Years are accepted from 1900 to 2199.
TEST_F(UserStoreTest, DatesUseTheFixedPatternBothWays) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"11/15/2023 01:13:20", true},
        {"02/29/2024 23:59:59", true},
        {"01/01/2000 00:00:00", true},
        {"11/15/2023 1:13:20", false},
        {"1/15/2023 01:13:20", false},
        {"15/11/2023 01:13:20", false},
        {"02/30/2024 12:00:00", false},
        {"11/15/2023 24:00:00", false},
        {"11/15/2023T01:13:20", false},
        {"11/15/2023 01:13:20Z", false},
        {"2023-11-15 01:13:20", false},
        {"", false},
        // A damaged save's year must not reach the clock, whose nanosecond ticks end in 2262.
        {"01/01/1900 00:00:00", true},
        {"12/31/2199 23:59:59", true},
        {"12/31/1899 23:59:59", false},
        {"01/01/2200 00:00:00", false},
        {"01/01/2300 00:00:00", false},
        {"12/31/9999 23:59:59", false},
        {"01/01/0000 00:00:00", false},
        {"01/01/1600 00:00:00", false},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed) {
            // Writing a parsed date must give back the very same text, so saving a loaded record
            // does not alter its dates.
            EXPECT_EQ(parsed->ToText(), c.text);
        }
    }
    EXPECT_EQ(DateTime::Parse("11/15/2023 01:13:20")->Moment(), MOMENT) << "read back as local time";
    EXPECT_EQ(DateTime(MOMENT).AddMinutes(3).ToText(), "11/15/2023 01:16:20");
}

TEST_F(UserStoreTest, StoredFormRoundTrips) {
    UserData user(DateTime{MOMENT});
    // 58 is past the last of the 56 templates: the raw counter is stored, not the level id it
    // wraps to.
    user.current_normal_level = 58;
    user.current_special_level = 4;
    user.money = 12345;
    // Out of numeric order on purpose, as the order of unlocking decides what a slot shows and has
    // to survive the save.
    user.unlocked_tools = {1, 7, 3};
    user.unlocked_decors = {2};
    user.unlocked_frames = {1, 2};
    user.next_gift_time = DateTime(MOMENT).AddMinutes(3);
    user.reward_video_watched = 6;
    std::string text = user.ToJson();

    std::string error;
    auto back = UserData::FromJson(text, error);
    ASSERT_TRUE(back) << error;
    // Equal text covers all stored members at once. The checks after it look at the values in
    // memory.
    EXPECT_EQ(back->ToJson(), text);
    EXPECT_EQ(back->unlocked_tools, user.unlocked_tools);
    EXPECT_EQ(back->next_gift_time, user.next_gift_time);
    EXPECT_EQ(back->first_open_time, DateTime(MOMENT));
}

TEST_F(UserStoreTest, MissingMembersKeepTheirInitialValues) {
    DateTime::SetNowForTests(MOMENT);
    std::string error;
    // The unknown member "extra" is passed over without an error.
    auto user = UserData::FromJson(R"({"money":70,"unlocked_tools":[1,2],"extra":true})", error);
    ASSERT_TRUE(user) << error;
    EXPECT_EQ(user->money, 70);
    EXPECT_EQ(user->current_normal_level, 1);
    EXPECT_EQ(user->unlocked_decors, std::vector<int>{});
    EXPECT_EQ(user->first_open_time, DateTime(MOMENT)) << "an older save gets the load moment";
    EXPECT_EQ(user->next_gift_time, DateTime(MOMENT));
}

TEST_F(UserStoreTest, WrongTypesAreRejectedNamingTheMember) {
    // The large number does not fit a 32-bit int and must be refused, not cut down to fit. The
    // last two texts fail before any member is looked at, so their errors name the expected object
    // or JSON instead.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"money":"lots"})", "money"},
        {R"({"money":1.5})", "money"},
        {R"({"money":99999999999})", "money"},
        {R"({"unlocked_tools":7})", "unlocked_tools"},
        {R"({"unlocked_tools":[1,"2"]})", "unlocked_tools"},
        {R"({"next_gift_time":"2023-11-15T01:13:20Z"})", "next_gift_time"},
        {R"({"first_open_time":12})", "first_open_time"},
        {R"([1,2])", "object"},
        {R"({"money":)", "JSON"},
    };
    for (auto [text, reason] : cases) {
        // Fresh for each case, so the message of an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(UserData::FromJson(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
}

TEST_F(UserStoreTest, FirstStartCreatesAndSavesARecordThatTheNextStartReads) {
    DateTime::SetNowForTests(MOMENT);
    // The first call to data() creates the record, and the store already holds it without a call
    // to Save.
    EXPECT_EQ(User::data().unlocked_tools, std::vector<int>{1});
    EXPECT_EQ(User::data().current_normal_level, 1);
    EXPECT_EQ(wag::Store::GetString(User::KEY), User::data().ToJson()) << "saved at once";

    // data() hands out the live record, so these changes stay in memory until Save writes them.
    User::data().money = 640;
    User::data().current_normal_level = 3;
    User::Save();

    Restart(); // the store is reopened from its file, so only a durable save survives
    // Thirty hours later, a record created anew would carry a different first_open_time.
    DateTime::SetNowForTests(MOMENT + hours(30));
    EXPECT_EQ(User::data().money, 640);
    EXPECT_EQ(User::data().current_normal_level, 3);
    EXPECT_EQ(User::data().first_open_time, DateTime(MOMENT));
}

// FromJson refuses such a text as a whole, but starting the game salvages the members that can be
// read, and the original text is kept under a backup key.
TEST_F(UserStoreTest, AnUnreadableRecordIsBackedUpAndANewOneStarted) {
    // Only what cannot be read is lost: the level of the second survives its bad coins.
    const std::pair<const char*, int> cases[] = {{R"({"money":)", 1},
                                                 {R"({"money":"lots","current_normal_level":9})", 9}};
    for (auto [bad, level] : cases) {
        SCOPED_TRACE(bad);
        // Also removes the backup of the round before, as each round expects its own under
        // BackupKey(1).
        wag::Store::DeleteAll();
        wag::Store::SetString(User::KEY, bad);
        wag::Store::Save();
        Restart();

        // Set up before the first data() call after the restart, which is where the damage is
        // found and reported.
        wag::LogCapture log;
        const UserData& user = User::data();
        EXPECT_TRUE(log.HasError(User::BackupKey(1)));
        EXPECT_EQ(user.current_normal_level, level);
        EXPECT_EQ(user.unlocked_tools, std::vector<int>{1});

        Restart(); // both the backup and the repaired record are on disk
        // The backup is the damaged text unchanged, so nothing in it is lost by the repair.
        EXPECT_EQ(wag::Store::GetString(User::BackupKey(1)), bad);
        std::string error;
        EXPECT_TRUE(UserData::FromJson(wag::Store::GetString(User::KEY), error)) << error;
    }
}

// A record can be valid and still lack tools. It is completed with tool 1 while its other values
// stay as they were.
TEST_F(UserStoreTest, AStoredRecordWithoutToolsGetsTheStarterAndIsSaved) {
    wag::Store::SetString(User::KEY, R"({"current_normal_level":5,"money":10})");
    EXPECT_EQ(User::data().unlocked_tools, std::vector<int>{1});
    EXPECT_EQ(User::data().current_normal_level, 5);
    // Reading after a restart shows that the added tool reached the disk and not just the record
    // in memory.
    Restart();
    EXPECT_NE(wag::Store::GetString(User::KEY).find(R"("unlocked_tools":[1])"), std::string::npos);
}

} // namespace
