#include "engine/store/KeyValueStore.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "tests/store/StoreTestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace wag {
namespace {

using testing::RawQuery;

class KeyValueStoreTest : public testing::StoreFolderTest {
protected:
    std::filesystem::path File() const { return m_dir / "store.sqlite"; }
    std::unique_ptr<KeyValueStore> Reopen() {
        auto kv = std::make_unique<KeyValueStore>();
        EXPECT_TRUE(kv->Open(File()));
        return kv;
    }
};

// Keys are arbitrary strings; none of these may confuse the SQL.
const std::vector<std::string> ODD_KEYS = {
    "", "it's", "a\"b", "x'); DROP TABLE kv; --", "ключ 鍵", std::string("nul\0inside", 10), "?1"};

TEST_F(KeyValueStoreTest, EachKindSurvivesReopen) {
    const std::string big(1024, 'z');
    const std::string binary("\x01\xff\x00\x7f", 4);
    {
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(File()));
        kv.SetInt("max", std::numeric_limits<int>::max());
        kv.SetInt("min", std::numeric_limits<int>::min());
        kv.SetFloat("tenth", 0.1f);
        kv.SetFloat("neg", -1e30f);
        kv.SetFloat("inf", std::numeric_limits<float>::infinity());
        kv.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        kv.SetString("digits", "123");
        kv.SetString("empty", "");
        kv.SetString("big", big);
        kv.SetString("binary", binary);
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
    EXPECT_TRUE(std::isnan(kv->GetFloat("nan")));
    EXPECT_EQ(kv->GetString("digits"), "123");
    EXPECT_EQ(kv->GetInt("digits", -7), -7) << "a string must not turn into a number";
    EXPECT_TRUE(kv->HasKey("empty"));
    EXPECT_EQ(kv->GetString("empty", "def"), "");
    EXPECT_EQ(kv->GetString("big"), big);
    EXPECT_EQ(kv->GetString("binary"), binary);
    for (size_t i = 0; i < ODD_KEYS.size(); ++i)
        EXPECT_EQ(kv->GetInt(ODD_KEYS[i]), int(i) + 100) << i;
    EXPECT_EQ(RawQuery(File(), "SELECT typeof(value) FROM kv WHERE key = 'digits'"), "text");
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

        EXPECT_EQ(kv->GetFloat("i", -1.0f), 7.0f);
        EXPECT_EQ(kv->GetString("i", "def"), "def");
        EXPECT_EQ(kv->GetInt("f", -1), 2);
        EXPECT_EQ(kv->GetInt("negf", -1), -2);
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

TEST_F(KeyValueStoreTest, SaveReportsHowManyKeysItWrote) {
    std::vector<Json> saved;
    int id = Events::AddListener([&](std::string_view kind, const Json& fields) {
        if (kind == "store saved") saved.push_back(fields);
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
    EXPECT_EQ(saved[0]["keys"], 3);
    EXPECT_EQ(saved[1]["keys"], 1);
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
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(kv.Save());
    EXPECT_FALSE(kv.HasPendingChanges());
    EXPECT_EQ(Reopen()->GetInt("kept"), 2);
}

} // namespace
} // namespace wag
