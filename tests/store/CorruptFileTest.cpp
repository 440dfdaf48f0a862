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
    fs::path Aside(int n) const { return File().string() + ".corrupt-" + std::to_string(n); }

    // Open must succeed on a fresh, empty, usable store and say where the old file went.
    void ExpectFreshStoreAfterMovingAside(int asideNumber) {
        LogCapture log;
        KeyValueStore kv;
        EXPECT_TRUE(kv.Open(File()));
        EXPECT_TRUE(kv.IsPersistent());
        EXPECT_TRUE(log.HasError(File().string()));
        EXPECT_TRUE(log.HasError(Aside(asideNumber).string()));
        EXPECT_FALSE(kv.HasKey("k"));
        kv.SetString("k", "new");
        EXPECT_TRUE(kv.Save());

        log.Clear();
        KeyValueStore again;
        EXPECT_TRUE(again.Open(File()));
        EXPECT_EQ(log.ErrorCount(), 0u);
        EXPECT_EQ(again.GetString("k"), "new");
    }
};

// A real store whose pages past the header were overwritten.
void ScribbleOverStore(const fs::path& file) {
    {
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(file));
        for (int i = 0; i < 400; ++i)
            kv.SetString(std::to_string(i) + "k", std::string(100, 'v'));
        ASSERT_TRUE(kv.Save());
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8192u);
    for (size_t i = 4096; i < bytes.size(); i += 7)
        bytes[i] = char(0xA5);
    WriteBytes(file, bytes);
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class CorruptFileCases : public CorruptFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(CorruptFileCases, FileIsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
    fs::create_directories(File().parent_path());
    GetParam().make(File());
    const bool isDir = fs::is_directory(File());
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
    fs::remove(File().string() + "-wal");
    fs::remove(File().string() + "-shm");
    ExpectFreshStoreAfterMovingAside(2);
    EXPECT_EQ(ReadBytes(Aside(1)).substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(Aside(2)).substr(0, 6), "second");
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
    EXPECT_EQ(ReadBytes(m_dir / "save"), "not a folder");
}

} // namespace
} // namespace wag
