// A row whose kind and stored value disagree (another tool, an older build) is read as it is stored,
// not dropped: to the game a dropped save is a new player.
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/store/StoreTestSupport.h"

namespace wag {
namespace {

class StoredKindTest : public testing::StoreFolderTest {
protected:
    std::filesystem::path File() const { return m_dir / "store.sqlite"; }
};

TEST_F(StoredKindTest, EachValueIsReadAsItIsStored) {
    struct Case {
        const char* row; // kind, value
        std::optional<ValueKind> kind;
        const char* text;   // GetString with default "def"
        int number;         // GetInt with default -1
        const char* logged; // part of the one error line, or "" for none
    };
    // Kinds: 0 int, 1 float, 2 string.
    const Case cases[] = {
        {"2, CAST('{\"level\":40}' AS BLOB)", ValueKind::String, "{\"level\":40}", -1, "(k)"},
        {"0, '{\"level\":40}'", ValueKind::String, "{\"level\":40}", -1, "(k)"},
        {"1, 'text'", ValueKind::String, "text", -1, "(k)"},
        {"2, 42", ValueKind::Int, "def", 42, "(k)"},
        {"2, 99999999999", ValueKind::Int, "def", 2147483647, "(k)"},
        {"0, 2.5", ValueKind::Float, "def", 2, "(k)"},
        {"7, 'unknown kind'", ValueKind::String, "unknown kind", -1, "(k)"},
        {"2, NULL", std::nullopt, "def", -1, "ignored 1"},
        // As written: nothing to say.
        {"0, 5", ValueKind::Int, "def", 5, ""},
        {"1, 5", ValueKind::Float, "def", 5, ""},
        {"2, 'five'", ValueKind::String, "five", -1, ""},
    };
    {
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(File()));
        kv.SetInt("neighbour", 1);
        ASSERT_TRUE(kv.Save());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_EQ(
            testing::RawExec(File(), std::string("INSERT OR REPLACE INTO kv VALUES ('k', ") + c.row + ")"),
            "");
        const std::string rowBefore =
            testing::RawQuery(File(), "SELECT kind || ':' || quote(value) FROM kv WHERE key = 'k'");
        LogCapture log;
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(File()));
        EXPECT_EQ(kv.KindOf("k"), c.kind);
        EXPECT_EQ(kv.GetString("k", "def"), c.text);
        EXPECT_EQ(kv.GetInt("k", -1), c.number);
        EXPECT_TRUE(kv.HasKey("neighbour"));
        if (*c.logged) {
            EXPECT_EQ(log.ErrorCount(), 1u);
            EXPECT_TRUE(log.HasError(c.logged)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
        } else {
            EXPECT_EQ(log.ErrorCount(), 0u);
        }
        // Reading changes nothing in the file; the game decides what to write back.
        kv.SetInt("neighbour", 2);
        ASSERT_TRUE(kv.Save());
        EXPECT_EQ(testing::RawQuery(File(), "SELECT kind || ':' || quote(value) FROM kv WHERE key = 'k'"),
                  rowBefore);
    }
}

} // namespace
} // namespace wag
