/*
 * Checks that the key-value store and its SQLite file agree on what is saved, what is only pending
 * and what is lost. The usual path is to change values through one store, call Save, then look at
 * the file through a new store or through a raw query that goes around the store. Setters and
 * deletes act on the store's memory at once but reach the file at Save, so scopes that end without
 * a save matter as much as those with one. Later tests force saves to fail and check that the file
 * is unchanged and the changes can still be saved.
 */
#include "engine/store/KeyValueStore.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "tests/store/StoreTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace wag {
namespace {

using testing::RawQuery;

// Stores opened in one test share a single file, so a later one meets what an earlier one saved.
class KeyValueStoreTest : public testing::StoreFolderTest {
protected:
    std::filesystem::path File() const { return m_dir / "store.sqlite"; }
    // For tests that run several cases on the one file.
    void RemoveFile() const {
        // The log and index go with the database, so nothing from one case can reach the next.
        // Removing a file that is not there is no error, so this also works before the first case.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(File().string() + suffix);
    }
    // A new object has none of the earlier store's memory, so what it answers comes from the file.
    // Changes the earlier store has not saved are not seen here.
    std::unique_ptr<KeyValueStore> Reopen() {
        auto kv = std::make_unique<KeyValueStore>();
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void. After a failed open the test goes on with the store it gets.
        EXPECT_TRUE(kv->Open(File()));
        return kv;
    }
};

// Keys are arbitrary strings; none of these may confuse the SQL.
const std::vector<std::string> ODD_KEYS = {
    "", "it's", "a\"b", "x'); DROP TABLE kv; --", "ключ 鍵", std::string("nul\0inside", 10), "?1"};

TEST_F(KeyValueStoreTest, EachKindSurvivesReopen) {
    const std::string big(1024, 'z');
    // The length is given because the text has a zero byte inside, where a plain C string would
    // end.
    const std::string binary("\x01\xff\x00\x7f", 4);
    {
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(File()));
        kv.SetInt("max", std::numeric_limits<int>::max());
        kv.SetInt("min", std::numeric_limits<int>::min());
        kv.SetFloat("tenth", 0.1f);
        kv.SetFloat("neg", -1e30f);
        kv.SetFloat("inf", std::numeric_limits<float>::infinity());
        // SQLite turns a NaN bound as a double into NULL, so this value cannot make the trip as an
        // ordinary real.
        kv.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        kv.SetString("digits", "123");
        kv.SetString("empty", "");
        kv.SetString("big", big);
        kv.SetString("binary", binary);
        // The values run from 100 to 106, one for each key, so two keys taken for one another
        // would show up as a wrong number.
        for (size_t i = 0; i < ODD_KEYS.size(); ++i)
            kv.SetInt(ODD_KEYS[i], int(i) + 100);
        ASSERT_TRUE(kv.Save());
    }
    auto kv = Reopen();
    EXPECT_EQ(kv->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(kv->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(kv->GetFloat("tenth"), 0.1f);
    EXPECT_EQ(kv->GetFloat("neg"), -1e30f);
    EXPECT_EQ(kv->GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so EXPECT_EQ would fail even on a correct result.
    EXPECT_TRUE(std::isnan(kv->GetFloat("nan")));
    EXPECT_EQ(kv->GetString("digits"), "123");
    EXPECT_EQ(kv->GetInt("digits", -7), -7) << "a string must not turn into a number";
    // An empty string is a stored value, not a missing key: the default "def" must not replace it.
    EXPECT_TRUE(kv->HasKey("empty"));
    EXPECT_EQ(kv->GetString("empty", "def"), "");
    EXPECT_EQ(kv->GetString("big"), big);
    EXPECT_EQ(kv->GetString("binary"), binary);
    for (size_t i = 0; i < ODD_KEYS.size(); ++i)
        EXPECT_EQ(kv->GetInt(ODD_KEYS[i]), int(i) + 100) << i;
    // Asks SQLite itself, since a column with numeric affinity could have turned the text 123 into
    // an integer unnoticed.
    EXPECT_EQ(RawQuery(File(), "SELECT typeof(value) FROM kv WHERE key = 'digits'"), "text");
    // Ten named keys plus the seven odd ones make 17 rows; fewer would mean that two keys fell
    // together.
    EXPECT_EQ(RawQuery(File(), "SELECT count(*) FROM kv"), std::to_string(10 + ODD_KEYS.size()));
}

TEST_F(KeyValueStoreTest, ReadsOfMissingOrOtherKindGiveDefaultOrNumericConversion) {
    {
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(File()));
        kv.SetInt("i", 7);
        kv.SetFloat("f", 2.75f);
        kv.SetFloat("negf", -2.75f);
        kv.SetFloat("huge", 1e20f);
        kv.SetString("s", "123");
        ASSERT_TRUE(kv.Save());
    }
    // Same answers from memory and from a reopened file.
    KeyValueStore fresh;
    // This store is never saved, so the values set below are answered from its memory, while the
    // reopened one has only what the block above saved.
    ASSERT_TRUE(fresh.Open(File()));
    fresh.SetInt("i", 7);
    fresh.SetFloat("f", 2.75f);
    fresh.SetFloat("negf", -2.75f);
    fresh.SetFloat("huge", 1e20f);
    fresh.SetString("s", "123");
    auto reopened = Reopen();
    for (KeyValueStore* kv : {&fresh, reopened.get()}) {
        EXPECT_EQ(kv->GetInt("missing"), 0);
        EXPECT_EQ(kv->GetInt("missing", 42), 42);
        EXPECT_EQ(kv->GetFloat("missing", 1.5f), 1.5f);
        EXPECT_EQ(kv->GetString("missing"), "");
        EXPECT_EQ(kv->GetString("missing", "def"), "def");
        EXPECT_FALSE(kv->HasKey("missing"));

        // Numbers convert to each other, but a number never reads as a string nor a string as a
        // number, even when its text is all digits.
        EXPECT_EQ(kv->GetFloat("i", -1.0f), 7.0f);
        EXPECT_EQ(kv->GetString("i", "def"), "def");
        // Conversion drops the fraction toward zero: 2.75 gives 2, and -2.75 gives -2 rather than
        // -3.
        EXPECT_EQ(kv->GetInt("f", -1), 2);
        EXPECT_EQ(kv->GetInt("negf", -1), -2);
        // 1e20 is far beyond an int, and a plain cast would be undefined behaviour in C++, so the
        // result must be held at the largest int.
        EXPECT_EQ(kv->GetInt("huge", -1), std::numeric_limits<int>::max());
        EXPECT_EQ(kv->GetString("f", "def"), "def");
        EXPECT_EQ(kv->GetInt("s", -1), -1);
        EXPECT_EQ(kv->GetFloat("s", -1.0f), -1.0f);
    }
}

TEST_F(KeyValueStoreTest, ChangesReachTheFileOnlyOnSave) {
    {
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(File()));
        kv.SetInt("a", 1);
        kv.SetInt("b", 2);
        kv.SetString("c", "three");
        ASSERT_TRUE(kv.Save());
        // One delete, one overwrite and one new key, all visible in this store at once and all
        // gone with it.
        kv.DeleteKey("a");
        kv.SetInt("b", 20);
        kv.SetInt("d", 4);
        EXPECT_FALSE(kv.HasKey("a"));
        EXPECT_EQ(kv.GetInt("b"), 20);
    } // dropped without saving
    {
        auto kv = Reopen();
        EXPECT_EQ(kv->GetInt("a"), 1);
        EXPECT_EQ(kv->GetInt("b"), 2);
        EXPECT_FALSE(kv->HasKey("d"));
        kv->DeleteKey("a");
        kv->SetInt("b", 20);
        kv->DeleteAll();
        EXPECT_FALSE(kv->HasKey("c"));
    } // DeleteAll unsaved too
    {
        auto kv = Reopen();
        EXPECT_EQ(kv->GetInt("a"), 1);
        EXPECT_EQ(kv->GetString("c"), "three");
        kv->DeleteKey("a");
        ASSERT_TRUE(kv->Save());
    }
    {
        auto kv = Reopen();
        EXPECT_FALSE(kv->HasKey("a"));
        EXPECT_EQ(kv->GetInt("b"), 2);
        // Values set after DeleteAll belong to the new state.
        kv->DeleteAll();
        kv->SetInt("e", 5);
        ASSERT_TRUE(kv->Save());
    }
    auto kv = Reopen();
    EXPECT_FALSE(kv->HasKey("b"));
    EXPECT_FALSE(kv->HasKey("c"));
    EXPECT_EQ(kv->GetInt("e"), 5);
}

// Five saves give three events, because a save with nothing pending succeeds without one.
TEST_F(KeyValueStoreTest, SaveReportsHowManyKeysItWrote) {
    std::vector<Json> saved;
    int id = Events::AddListener([&](std::string_view kind, const Json& fields) {
        if (kind == "store_saved") saved.push_back(fields);
    });
    KeyValueStore kv;
    ASSERT_TRUE(kv.Open(File()));
    EXPECT_TRUE(kv.Save()) << "nothing pending is still a success";
    kv.SetInt("a", 1);
    kv.SetInt("b", 2);
    kv.SetInt("a", 3);
    kv.SetString("c", "x");
    EXPECT_TRUE(kv.Save());
    EXPECT_TRUE(kv.Save());
    kv.DeleteKey("b");
    EXPECT_TRUE(kv.Save());
    kv.DeleteAll();
    EXPECT_TRUE(kv.Save());
    Events::RemoveListener(id);
    ASSERT_EQ(saved.size(), 3u);
    // Key a was set twice but counts once, so a, b and c make 3.
    EXPECT_EQ(saved[0]["keys"], 3);
    EXPECT_EQ(saved[1]["keys"], 1);
    // With b already gone, the clear removes the rows a and c, and each removed row counts.
    EXPECT_EQ(saved[2]["keys"], 2);
}

TEST_F(KeyValueStoreTest, FailedSaveKeepsChangesForTheNextSave) {
    KeyValueStore kv;
    ASSERT_TRUE(kv.Open(File()));
    kv.SetInt("kept", 1);
    ASSERT_TRUE(kv.Save());

    // Another connection holding the write lock makes the save fail as a disk error would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write and leave
    // the save free to succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    kv.SetInt("kept", 2);
    kv.DeleteKey("gone");
    {
        LogCapture log;
        EXPECT_FALSE(kv.Save());
        EXPECT_TRUE(log.HasError(File().string()));
    }
    EXPECT_TRUE(kv.HasPendingChanges());
    EXPECT_EQ(kv.GetInt("kept"), 2);
    // Ending the other transaction frees the lock. The next save then writes the pending 2 without
    // its being set again.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(kv.Save());
    EXPECT_FALSE(kv.HasPendingChanges());
    EXPECT_EQ(Reopen()->GetInt("kept"), 2);
}

// A detour through float would turn 16777217, which is 2^24 + 1, into 16777216.
TEST_F(KeyValueStoreTest, IntsComeBackExactlyEvenWhereAFloatCouldNotHoldThem) {
    // Each needs more than a float's 24 bits of precision.
    const int values[] = {16777217, -16777217, 123456789, std::numeric_limits<int>::max() - 1,
                          std::numeric_limits<int>::min() + 1};
    {
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(File()));
        for (int v : values)
            kv.SetInt(std::to_string(v), v);
        ASSERT_TRUE(kv.Save());
    }
    auto kv = Reopen();
    for (int v : values)
        EXPECT_EQ(kv->GetInt(std::to_string(v)), v);
}

// A tiny script: "a=1" sets, "-a" deletes a key, "clear" is DeleteAll, "save" saves.
void RunSteps(KeyValueStore& kv, const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
        // The whole words are tried first, then the leading minus, so a key in a script cannot
        // begin with '-'. A negative value such as "a=-1" still works, as its minus is not in
        // front.
        if (step == "clear") {
            kv.DeleteAll();
        } else if (step == "save") {
            EXPECT_TRUE(kv.Save());
        } else if (step[0] == '-') {
            kv.DeleteKey(step.substr(1));
        } else {
            // For "a=12" the sign is at 1, giving key "a" and value 12. A step of no known form
            // ends up here too, and std::stoi throws if it does not start with a number.
            const size_t eq = step.find('=');
            kv.SetInt(step.substr(0, eq), std::stoi(step.substr(eq + 1)));
        }
    }
}

TEST_F(KeyValueStoreTest, DeleteAllDropsWhatCameBeforeItAndNothingAfter) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* file; // what a reopen finds
    };
    // In the case with "-a" after the clear, the saved 1 is cleared, 2 is set and then deleted, so
    // neither may turn up in the file.
    const Case cases[] = {
        {"set before the clear is dropped", {"a=1", "clear", "b=2", "save"}, "b=2"},
        {"saved values are dropped", {"a=1", "save", "clear", "b=2", "save"}, "b=2"},
        {"later saves keep what earlier ones wrote", {"clear", "a=1", "save", "b=2", "save"}, "a=1,b=2"},
        {"a save with nothing new after a clear", {"a=1", "save", "clear", "save", "b=2", "save"}, "b=2"},
        {"a key set again after the clear stays", {"a=1", "b=1", "save", "clear", "a=3", "save"}, "a=3"},
        {"a key deleted after the clear stays gone", {"a=1", "save", "clear", "a=2", "-a", "save"}, ""},
        {"two clears in one save", {"a=1", "save", "clear", "b=2", "clear", "c=3", "save"}, "c=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveFile();
        {
            KeyValueStore kv;
            ASSERT_TRUE(kv.Open(File()));
            RunSteps(kv, c.steps);
            // Looking for the bare letter works because keys are single letters and values are
            // digits: "a=1,b=2" holds a and b but not c. The store's own view must match before
            // the file is read.
            for (const char* key : {"a", "b", "c"})
                EXPECT_EQ(kv.HasKey(key), std::string(c.file).find(key) != std::string::npos) << key;
        }
        EXPECT_EQ(testing::RawDump(File()), c.file);
    }
}

// Each case plants a trigger that refuses one write, then checks that the save is all or nothing
// and that a retry completes it.
TEST_F(KeyValueStoreTest, ARowThatFailsToWriteFailsTheWholeSave) {
    struct Case {
        const char* name;
        const char* trigger; // makes one write fail
        std::function<void(KeyValueStore&)> change;
        std::string after; // the file once the same changes save without the trigger
    };
    // Listed in key order, with "kept" sorting before these and "victim" after, which is how the
    // expected dumps are put together.
    const std::string others = "other0=0,other1=1,other2=2,other3=3,other4=4,other5=5,other6=6,other7=7";
    // An insert that replaces an existing row still fires BEFORE INSERT, so that trigger serves
    // for the changed key too. The delete-all trigger has no condition and fires on the first row
    // removed, here "kept".
    const Case cases[] = {
        {"new key", "BEFORE INSERT ON kv WHEN NEW.key = 'victim'",
         [](KeyValueStore& kv) { kv.SetInt("victim", 9); }, "kept=1," + others + ",victim=9"},
        {"changed key", "BEFORE INSERT ON kv WHEN NEW.key = 'kept'",
         [](KeyValueStore& kv) { kv.SetInt("kept", 9); }, "kept=9," + others},
        {"deleted key", "BEFORE DELETE ON kv WHEN OLD.key = 'kept'",
         [](KeyValueStore& kv) { kv.DeleteKey("kept"); }, others},
        {"delete all", "BEFORE DELETE ON kv", [](KeyValueStore& kv) { kv.DeleteAll(); }, others},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveFile();
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(File()));
        kv.SetInt("kept", 1);
        ASSERT_TRUE(kv.Save());
        const std::string before = testing::RawDump(File());
        // Added after the first save, which has to write "kept" undisturbed. A trigger is part of
        // the database, so it acts on the store's connection although another one made it.
        ASSERT_EQ(testing::RawExec(File(), std::string("CREATE TRIGGER refuse ") + c.trigger +
                                               " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"),
                  "");
        // Must come before the other rows are set, or the delete-all case would drop them as well.
        c.change(kv);
        // Enough other rows that some are written before the failing one, whatever the order.
        for (int i = 0; i < 8; ++i)
            kv.SetInt("other" + std::to_string(i), i);
        {
            LogCapture log;
            EXPECT_FALSE(kv.Save());
            EXPECT_TRUE(log.HasError("refused by the test"));
        }
        EXPECT_EQ(testing::RawDump(File()), before) << "nothing of a failed save may reach the file";
        EXPECT_TRUE(kv.HasPendingChanges());

        ASSERT_EQ(testing::RawExec(File(), "DROP TRIGGER refuse"), "");
        // Nothing is set again: the store has to retry from what it kept after the failure.
        EXPECT_TRUE(kv.Save());
        EXPECT_EQ(testing::RawDump(File()), c.after);
    }
}

TEST_F(KeyValueStoreTest, OpeningAnotherFileStartsFromThatFileAlone) {
    const auto first = m_dir / "first.sqlite";
    struct Case {
        const char* name;
        std::vector<std::string> leftOnFirst; // unsaved steps when the store moves on
    };
    // Each leftover would show in the second file if it were carried over: "-shared" would remove
    // shared=2, and "clear" would remove b=2 as well.
    const Case cases[] = {
        {"nothing pending", {}},
        {"unsaved sets and deletes", {"a=10", "only=3", "-shared"}},
        {"unsaved delete all", {"clear"}},
        {"unsaved delete all then a set", {"clear", "only=4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(first);
        RemoveFile();
        for (const auto& [file, steps] :
             {std::pair{first, std::vector<std::string>{"a=1", "shared=1", "save"}},
              std::pair{File(), std::vector<std::string>{"b=2", "shared=2", "save"}}}) {
            KeyValueStore setUp;
            ASSERT_TRUE(setUp.Open(file));
            RunSteps(setUp, steps);
        }
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(first));
        RunSteps(kv, c.leftOnFirst);
        // The same object moves on with no Save in between, so both its loaded values and its
        // pending steps must go.
        ASSERT_TRUE(kv.Open(File()));
        EXPECT_FALSE(kv.HasKey("a"));
        EXPECT_FALSE(kv.HasKey("only"));
        EXPECT_EQ(kv.GetInt("shared"), 2);
        EXPECT_EQ(kv.GetInt("b"), 2);
        EXPECT_FALSE(kv.HasPendingChanges());
        // With nothing pending this must leave the second file as it was set up, which the dump
        // below confirms.
        EXPECT_TRUE(kv.Save());
        EXPECT_EQ(testing::RawDump(File()), "b=2,shared=2");
        EXPECT_EQ(testing::RawDump(first), "a=1,shared=1") << "unsaved changes are dropped, not written";
    }
}

} // namespace
} // namespace wag
