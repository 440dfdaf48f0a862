/*
 * Checks which file the static Store uses and what survives a reset. The first test only asks for
 * the default path under different environments, the second lets first use open that file, and the
 * third names a file through Open. Store state and environment variables are shared by the whole
 * process, so the fixture resets the one and restores the other around each test.
 */
#include "engine/store/Store.h"
#include "tests/store/StoreTestSupport.h"

#include <cstdlib>
#include <optional>

namespace wag {
namespace {

namespace fs = std::filesystem;

// Saves and restores the variables DefaultFile() reads.
class StoreFacadeTest : public testing::StoreFolderTest {
protected:
    static constexpr const char* VARS[] = {"WAGWELL_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    void SetUp() override {
        StoreFolderTest::SetUp();
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(VARS[i])) m_saved[i] = v;
        Store::ResetForTests();
    }
    void TearDown() override {
        // Reset while this test's folder and variables are still in place, before the lines below
        // restore and remove them.
        Store::ResetForTests();
        for (int i = 0; i < 3; ++i)
            Set(VARS[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
        StoreFolderTest::TearDown();
    }
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Empty means the variable was unset, so TearDown unsets it again instead of leaving an empty
    // string.
    std::optional<std::string> m_saved[3];
};

TEST_F(StoreFacadeTest, DefaultFileFollowsTheEnvironmentInOrder) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty variable counts as unset: in the third row "" falls through to XDG_DATA_HOME,
    // giving /x/wagwell/store.sqlite. Only WAGWELL_DATA_DIR is used without a wagwell subfolder.
    const Case cases[] = {
        {"/d", "/x", "/h", "/d/store.sqlite"},
        {nullptr, "/x", "/h", "/x/wagwell/store.sqlite"},
        {"", "/x", "/h", "/x/wagwell/store.sqlite"},
        {nullptr, nullptr, "/h", "/h/.local/share/wagwell/store.sqlite"},
        {nullptr, "", "/h", "/h/.local/share/wagwell/store.sqlite"},
    };
    for (const Case& c : cases) {
        Set("WAGWELL_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(Store::DefaultFile(), fs::path(c.expected));
    }
}

TEST_F(StoreFacadeTest, FirstUseOpensTheDefaultFile) {
    Set("WAGWELL_DATA_DIR", m_dir.c_str());
    Store::SetString("name", "Biscuit");
    EXPECT_TRUE(Store::Save());
    EXPECT_EQ(Store::DataFolder(), m_dir);
    EXPECT_TRUE(fs::exists(m_dir / "store.sqlite"));
    // Never saved, so after the reset the read must reopen the file and find "Biscuit".
    Store::SetString("name", "unsaved");
    Store::ResetForTests();
    EXPECT_EQ(Store::GetString("name"), "Biscuit");
}

TEST_F(StoreFacadeTest, OpenChoosesTheFileAndItsFolder) {
    // A folder that does not exist yet: its absence at the end shows that the default was never
    // opened.
    Set("WAGWELL_DATA_DIR", (m_dir / "default").c_str());
    const fs::path file = m_dir / "chosen" / "game.sqlite";
    ASSERT_TRUE(Store::Open(file));
    EXPECT_EQ(Store::DataFolder(), file.parent_path());
    Store::SetInt("coins", 12);
    Store::SetFloat("volume", 0.5f);
    Store::DeleteKey("coins");
    EXPECT_FALSE(Store::HasKey("coins"));
    EXPECT_TRUE(Store::Save());
    Store::ResetForTests();
    ASSERT_TRUE(Store::Open(file));
    EXPECT_EQ(Store::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Store::GetInt("coins", -1), -1);
    Store::DeleteAll();
    EXPECT_TRUE(Store::Save());
    EXPECT_FALSE(Store::HasKey("volume"));
    EXPECT_FALSE(fs::exists(m_dir / "default"));
}

} // namespace
} // namespace wag
