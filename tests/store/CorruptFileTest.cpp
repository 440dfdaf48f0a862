/*
 * Checks what the key-value store does when its database file cannot be used. Helpers build
 * damaged files on disk, then a shared check opens the store on them and expects the old file
 * under a numbered name and a working empty store in its place. A file that is merely locked, or a
 * path that cannot be created, must be left as it is: Open fails, and the store goes on in memory
 * with Save returning false. Bytes are read before the store first touches a file, so that later
 * comparisons show whether it was altered.
 */
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/store/StoreTestSupport.h"

#include <functional>

namespace wag {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

class CorruptFileTest : public testing::StoreFolderTest {
protected:
    fs::path File() const { return m_dir / "save" / "store.sqlite"; }
    // Aside(1) is store.sqlite.corrupt-1, in the same folder as the store.
    fs::path Aside(int n) const { return File().string() + ".corrupt-" + std::to_string(n); }

    // Open must succeed on a fresh, empty, usable store and say where the old file went.
    void ExpectFreshStoreAfterMovingAside(int asideNumber) {
        LogCapture log;
        KeyValueStore kv;
        EXPECT_TRUE(kv.Open(File()));
        EXPECT_TRUE(kv.IsPersistent());
        EXPECT_TRUE(log.HasError(File().string()));
        EXPECT_TRUE(log.HasError(Aside(asideNumber).string()));
        // Some of the bad files do hold a row for k, so this also shows that nothing was carried
        // over from them.
        EXPECT_FALSE(kv.HasKey("k"));
        kv.SetString("k", "new");
        EXPECT_TRUE(kv.Save());

        // The first Open had to log errors, so they are cleared before counting. The second store
        // opens while kv is still alive; no error and the new value show that the replacement on
        // disk is a sound file and is not moved aside in its turn.
        log.Clear();
        KeyValueStore again;
        EXPECT_TRUE(again.Open(File()));
        EXPECT_EQ(log.ErrorCount(), 0u);
        EXPECT_EQ(again.GetString("k"), "new");
    }
};

void ScribblePastTheHeader(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay whole, so the file still begins as a SQLite database and the
    // damage is met only further in. The size check above guarantees at least 4096 bytes to
    // damage; a step of 7 hits every later stretch of that size more than 580 times.
    for (size_t i = 4096; i < bytes.size(); i += 7)
        bytes[i] = char(0xA5);
    WriteBytes(file, bytes);
}

// A real store of many pages.
void FillStore(const fs::path& file) {
    KeyValueStore kv;
    ASSERT_TRUE(kv.Open(file));
    // 400 values of 100 bytes are 40,000 bytes before any keys, well over the 8192 that
    // ScribblePastTheHeader asks for.
    for (int i = 0; i < 400; ++i)
        kv.SetString(std::to_string(i) + "k", std::string(100, 'v'));
    ASSERT_TRUE(kv.Save());
}

// A real store whose pages past the header were overwritten.
void ScribbleOverStore(const fs::path& file) {
    FillStore(file);
    ScribblePastTheHeader(file);
}

// A store that reads fine but fails the integrity check: the header counts a free page that is not there.
void MiscountFreePages(const fs::path& file) {
    {
        // The store lives in its own block so that it is gone before the file is read and patched
        // as plain bytes.
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(file));
        kv.SetString("k", "old");
        ASSERT_TRUE(kv.Save());
    }
    std::string bytes = ReadBytes(file);
    // Bytes 32 to 35 hold the first free-list page and 36 to 39 the count, high byte first. Both
    // must start at zero: setting byte 39 then makes the count 1 while the list still points
    // nowhere.
    ASSERT_EQ(bytes.substr(32, 8), std::string(8, '\0')) << "expected an empty free list";
    bytes[39] = 1;
    WriteBytes(file, bytes);
}

// A readable row that breaks its table's NOT NULL rule, written with the rule switched off.
void RowBreakingItsRules(const fs::path& file) {
    // The order matters: the NULL goes in while kind still allows it, and only then is the stored
    // table definition rewritten to forbid it. The other way round, the insert would be refused.
    ASSERT_EQ(testing::RawExec(file,
                               "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER, value ANY) "
                               "STRICT, WITHOUT ROWID; INSERT INTO kv VALUES ('k', NULL, 5);"),
              "")
        << "cannot make the file";
    ASSERT_EQ(testing::RawExec(file,
                               "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = "
                               "replace(sql, 'kind INTEGER,', 'kind INTEGER NOT NULL,') WHERE name = 'kv';"),
              "");
}

struct BadFile {
    // In the parameterized suite this becomes part of the test's name, so there it must be unique
    // and made of letters, digits or underscores. Elsewhere it is only a trace text and may hold
    // spaces.
    const char* name;
    std::function<void(const fs::path&)> make;
};

class CorruptFileCases : public CorruptFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(CorruptFileCases, FileIsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
    fs::create_directories(File().parent_path());
    GetParam().make(File());
    const bool isDir = fs::is_directory(File());
    // A directory has no bytes of its own to compare; it is checked later through the file inside
    // it.
    const std::string before = isDir ? "" : ReadBytes(File());

    ExpectFreshStoreAfterMovingAside(1);

    ASSERT_TRUE(fs::exists(Aside(1)));
    if (isDir) {
        EXPECT_EQ(ReadBytes(Aside(1) / "inside.txt"), "keep me");
    } else {
        EXPECT_EQ(ReadBytes(Aside(1)), before) << "the bad file must be kept byte for byte";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorruptFileCases,
                         ::testing::Values(BadFile{"Garbage",
                                                   [](const fs::path& f) {
                                                       WriteBytes(f, std::string(5000, '\x5a') + "junk");
                                                   }},
                                           BadFile{"ScribbledPages", ScribbleOverStore},
                                           BadFile{"MiscountedFreePages", MiscountFreePages},
                                           BadFile{"RowBreakingItsRules", RowBreakingItsRules},
                                           BadFile{"DirectoryInTheWay",
                                                   [](const fs::path& f) {
                                                       fs::create_directories(f);
                                                       WriteBytes(f / "inside.txt", "keep me");
                                                   }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CorruptFileTest, EachBadFileGetsTheNextFreeNumber) {
    fs::create_directories(File().parent_path());
    WriteBytes(File(), "first garbage, long enough to not be a database header at all......");
    ExpectFreshStoreAfterMovingAside(1);
    WriteBytes(File(), "second garbage, also long enough to not be a database header at all");
    // The healthy store made by the first round may have left these beside the file. Without them
    // the second garbage stands alone, and removing a file that is not there is no error.
    fs::remove(File().string() + "-wal");
    fs::remove(File().string() + "-shm");
    ExpectFreshStoreAfterMovingAside(2);
    EXPECT_EQ(ReadBytes(Aside(1)).substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(Aside(2)).substr(0, 6), "second");
}

// The last saves of a killed game that were not yet folded into the main file: a write-ahead log.
void LeaveALogBehind(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite normally folds the log into the main file and deletes it when the last connection
    // closes. This switch turns that off, so the insert below stays in the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO kv VALUES ('k', 2, 'in the log')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // An empty log would let the caller's test pass without proving anything.
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
}

TEST_F(CorruptFileTest, TheLogBesideABadFileMovesWithItUntouched) {
    const BadFile cases[] = {
        {"damaged store with unfolded saves",
         [](const fs::path& f) {
             // The damage comes last because LeaveALogBehind needs a database it can still write
             // to. Only the main file is scribbled on, so the log stays readable and could be
             // folded in by a careless open.
             FillStore(f);
             LeaveALogBehind(f);
             ScribblePastTheHeader(f);
         }},
        {"garbage with garbage beside it",
         [](const fs::path& f) {
             WriteBytes(f, std::string(5000, '\x5a'));
             WriteBytes(f.string() + "-wal", "old log");
             WriteBytes(f.string() + "-shm", "old index");
         }},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the files moved aside by the case before, so the numbering starts at 1 again.
        fs::remove_all(File().parent_path());
        fs::create_directories(File().parent_path());
        c.make(File());
        const std::string file = ReadBytes(File()), log = ReadBytes(File().string() + "-wal");

        ExpectFreshStoreAfterMovingAside(1);

        // Compared whole but not printed: these are pages of binary.
        EXPECT_TRUE(ReadBytes(Aside(1)) == file) << "the log must not be folded into the bad file";
        EXPECT_TRUE(ReadBytes(Aside(1).string() + "-wal") == log) << "the log must move with it, as it was";
        EXPECT_TRUE(fs::exists(Aside(1).string() + "-shm"));
        EXPECT_FALSE(ReadBytes(File().string() + "-wal") == log)
            << "the fresh store must not read the old log";
    }
}

TEST_F(CorruptFileTest, AFileLockedByAnotherConnectionIsLeftAlone) {
    struct Lock {
        const char* name;
        bool rollbackJournal; // a file not (yet) in write-ahead mode
        // With locking_mode=EXCLUSIVE a lock outlasts its statement, so a plain SELECT is enough
        // to keep the file. In the last case BEGIN alone locks nothing; the SELECT takes a read
        // lock that lasts until the ROLLBACK.
        const char* sql;      // what the other connection holds
    };
    const Lock locks[] = {
        {"exclusive writer", false,
         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT OR REPLACE INTO kv VALUES ('k', 2, "
         "'theirs');"},
        {"exclusive reader", false, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM kv;"},
        {"writer on a rollback-journal file", true, "BEGIN EXCLUSIVE;"},
        {"reader on a rollback-journal file", true, "BEGIN; SELECT count(*) FROM kv;"},
    };
    for (const Lock& lock : locks) {
        SCOPED_TRACE(lock.name);
        fs::remove_all(File().parent_path());
        {
            // Gone before the journal mode is changed, since SQLite cannot leave write-ahead mode
            // while another connection has the file open.
            KeyValueStore kv;
            ASSERT_TRUE(kv.Open(File()));
            kv.SetString("k", "mine");
            ASSERT_TRUE(kv.Save());
        }
        if (lock.rollbackJournal) {
            ASSERT_EQ(testing::RawExec(File(), "PRAGMA journal_mode=DELETE"), "");
        }
        const std::string before = ReadBytes(File());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock.sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);
        {
            LogCapture log;
            KeyValueStore kv;
            EXPECT_FALSE(kv.Open(File()));
            EXPECT_FALSE(kv.IsPersistent());
            EXPECT_TRUE(log.HasError(File().string()));
            EXPECT_TRUE(log.HasError("locked"));
            EXPECT_FALSE(fs::exists(Aside(1))) << "locked is not corrupt";
            EXPECT_TRUE(ReadBytes(File()) == before) << "the file must be left as it was";
            // Works on in memory, and never writes over the other connection.
            kv.SetString("k", "unsaved");
            EXPECT_EQ(kv.GetString("k"), "unsaved");
            EXPECT_FALSE(kv.Save());
        }
        // The result is not checked because the exclusive reader has no transaction open, and
        // ROLLBACK is an error there. Closing the connection is what frees that lock.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        KeyValueStore later;
        ASSERT_TRUE(later.Open(File()));
        // Reading mine shows that neither the rolled-back theirs nor the in-memory unsaved reached
        // the file.
        EXPECT_EQ(later.GetString("k"), "mine");
    }
}

TEST_F(CorruptFileTest, WithNoUsablePathTheStoreKeepsWorkingInMemory) {
    // A regular file where the folder should be: nothing can be created under it.
    WriteBytes(m_dir / "save", "not a folder");
    LogCapture log;
    KeyValueStore kv;
    EXPECT_FALSE(kv.Open(File()));
    EXPECT_FALSE(kv.IsPersistent());
    EXPECT_TRUE(log.HasError(File().string()));
    kv.SetInt("k", 3);
    EXPECT_EQ(kv.GetInt("k"), 3);
    EXPECT_FALSE(kv.Save());
    // The file blocking the folder is not the store's own, so it must be neither moved aside nor
    // replaced.
    EXPECT_EQ(ReadBytes(m_dir / "save"), "not a folder");
}

} // namespace
} // namespace wag
