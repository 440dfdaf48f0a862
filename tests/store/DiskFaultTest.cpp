// A disk that cannot be written is not a broken file: the save stays where it is and is read.
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/store/FaultyDiskVfs.h"
#include "tests/store/StoreTestSupport.h"

#include <functional>

namespace wag {
namespace {

namespace fs = std::filesystem;
using testing::DiskFault;
using testing::ReadBytes;

class DiskFaultTest : public testing::StoreFolderTest {
protected:
    fs::path File() const { return m_dir / m_name; }
    fs::path Aside() const { return File().string() + ".corrupt-1"; }
    // What the player's saves are made of; the index file may change under any reader.
    std::string Saved() const { return ReadBytes(File()) + "|" + ReadBytes(File().string() + "-wal"); }

    std::string m_name = "store.sqlite";
};

void SavedStore(const fs::path& file) {
    KeyValueStore kv;
    ASSERT_TRUE(kv.Open(file));
    kv.SetString("k", "mine");
    for (int i = 0; i < 50; ++i) // a few pages
        kv.SetString("filler" + std::to_string(i), std::string(200, 'f'));
    ASSERT_TRUE(kv.Save());
}

// The last save of a killed game, still in the log with its index beside it.
void SaveLeftInTheLog(const fs::path& file) {
    SavedStore(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO kv VALUES ('k', 2, 'in the log')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(file.string() + "-shm"));
}

TEST_F(DiskFaultTest, TheFileStaysInPlaceAndWhatItHoldsIsRead) {
    struct Case {
        const char* name;
        DiskFault fault;
        std::function<void(const fs::path&)> make;
        bool opens;       // the file can still be used as it is (saves fail until there is room)
        const char* read; // "k" during the faulty run
        bool movedAside;
        const char* after; // "k" once the disk works again
        const char* fileName = "store.sqlite";
    };
    const Case cases[] = {
        {"full disk, closed cleanly", DiskFault::Full, SavedStore, false, "mine", false, "mine"},
        {"read-only folder, closed cleanly", DiskFault::ReadOnly, SavedStore, false, "mine", false, "mine"},
        // Read through a URI, where these characters mean something.
        {"read-only folder, odd file name", DiskFault::ReadOnly, SavedStore, false, "mine", false, "mine",
         "save #1?%41 it's.sqlite"},
        {"full disk, save in the log", DiskFault::Full, SaveLeftInTheLog, true, "in the log", false,
         "in the log"},
        {"read-only folder, save in the log", DiskFault::ReadOnly, SaveLeftInTheLog, false, "in the log",
         false, "in the log"},
        {"full disk, no file yet", DiskFault::Full, [](const fs::path&) {}, false, "", false, ""},
        {"read-only folder, no file yet", DiskFault::ReadOnly, [](const fs::path&) {}, false, "", false, ""},
        // Really not a database: moving it aside needs no room.
        {"full disk, garbage", DiskFault::Full,
         [](const fs::path& f) { testing::WriteBytes(f, std::string(5000, '\x5a')); }, false, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_name = c.fileName;
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.make(File());
        const std::string before = Saved();
        {
            testing::FaultyDiskVfs disk(c.fault);
            LogCapture log;
            KeyValueStore kv;
            EXPECT_EQ(kv.Open(File()), c.opens);
            EXPECT_EQ(kv.IsPersistent(), c.opens);
            EXPECT_EQ(kv.GetString("k"), c.read);
            EXPECT_EQ(fs::exists(Aside()), c.movedAside);
            if (!c.opens) {
                EXPECT_TRUE(log.HasError(File().string()));
                EXPECT_TRUE(log.HasError("memory"));
            }
            kv.SetString("k", "unsaved");
            EXPECT_FALSE(kv.Save());
            EXPECT_EQ(kv.GetString("k"), "unsaved");
            if (!c.movedAside) {
                EXPECT_TRUE(Saved() == before) << "the save must be left as it was";
            }
        }
        LogCapture log;
        KeyValueStore later;
        EXPECT_TRUE(later.Open(File()));
        EXPECT_EQ(log.ErrorCount(), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_EQ(later.GetString("k"), c.after);
        later.SetString("k", "next");
        EXPECT_TRUE(later.Save());
    }
}

} // namespace
} // namespace wag
