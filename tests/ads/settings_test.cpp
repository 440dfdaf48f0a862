// Where the local ad network's settings come from: the committed file, the player's file, the command
// line. A file that is not usable is left out whole, with one error naming it.
#include "apps/common/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "game/services/ads/AdSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test its own directory, with `content` as a resource root and `data` for the store
// and the player's file. The process id and test name in its path keep parallel runs apart.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered because tests move the root to their own directory; TearDown puts it back for
        // the tests that follow.
        m_root = wag::Resources::Root();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                ("wagwell-ad-settings-" + std::to_string(getpid()) + "-" + info->name());
        // Process ids are reused, so a run that was cut short may have left a directory of the
        // same name.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "content" / "Data");
        fs::create_directories(m_dir / "data");
        wag::Store::ResetForTests();
        // The store is opened in the directory where the rows write the player's file, next to the
        // database. If opening fails, the fatal check in SetUp makes GoogleTest skip the test
        // body, but TearDown still runs.
        ASSERT_TRUE(wag::Store::Open(m_dir / "data" / "store.sqlite"));
        AdSettings::ResetForTests();
    }
    void TearDown() override {
        wag::Resources::SetRoot(m_root);
        AdSettings::ResetForTests();
        // The store is reset before the directory is deleted, so its database is not removed while
        // in use.
        wag::Store::ResetForTests();
        fs::remove_all(m_dir);
    }
    // The stream is a temporary, so the text is flushed and the file closed when the statement
    // ends, before Load reads it. Binary mode keeps the bytes as written.
    void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path m_root, m_dir;
};

// Each value differs from what a run without files gives ("other", 1 and no remote names), so a
// result shows which source it came from.
const char* COMMITTED =
    R"({"region": "eu", "fill": 0.5, "remote": {"ads_banner_3": "1", "ab_experiment_group": "A"}})";

} // namespace

// The command line beats the player's file, which beats the committed one, key by key and also
// inside "remote": a player's banner of "0" leaves group "A" in place. A bad file loses its good
// keys too: with fill 2 beside region "other", the region stays "eu". The number 0 is taken as the
// text "0", but false is refused.
TEST_F(SettingsTest, EachSourceOverridesTheKeysItNamesAndABadFileIsLeftOutWithOneErrorNamingIt) {
    struct Row {
        const char* name;
        const char* committed; // null: no file
        const char* player;    // null: no file
        AdSettings::CommandLine flags;
        const char* region;
        double fill;
        // Absent and empty are different results: the command line row sets the name to an empty
        // text, which must not be read as "-".
        const char* banner; // remote "ads_banner_3", "-" when absent
        const char* group;
        std::vector<std::string> errorNaming; // each part of the one error
    } rows[] = {
        {"the committed file", COMMITTED, nullptr, {}, "eu", 0.5, "1", "A", {}},
        {"no file at all", nullptr, nullptr, {}, "other", 1, "-", "-", {"Data/AdSettings"}},
        {"a malformed committed file",
         "{\"fill\": ",
         nullptr,
         {},
         "other",
         1,
         "-",
         "-",
         {"Data/AdSettings.json"}},
        {"the player's file",
         COMMITTED,
         R"({"fill": 0.25, "remote": {"ads_banner_3": "0"}})",
         {},
         "eu",
         0.25,
         "0",
         "A",
         {}},
        {"a player's fill out of range",
         COMMITTED,
         R"({"region": "other", "fill": 2})",
         {},
         "eu",
         0.5,
         "1",
         "A",
         {"ad_settings.json", "\"fill\""}},
        {"a mistyped key",
         COMMITTED,
         R"({"fil": 0})",
         {},
         "eu",
         0.5,
         "1",
         "A",
         {"ad_settings.json", "\"fil\""}},
        {"not an object", COMMITTED, "[1, 2]", {}, "eu", 0.5, "1", "A", {"ad_settings.json"}},
        {"not JSON", COMMITTED, "fill = 0", {}, "eu", 0.5, "1", "A", {"ad_settings.json"}},
        {"an unknown failure",
         COMMITTED,
         R"({"failure": "sometimes"})",
         {},
         "eu",
         0.5,
         "1",
         "A",
         {"ad_settings.json", "\"failure\""}},
        {"load times the wrong way round",
         COMMITTED,
         R"({"load_seconds": [2, 1]})",
         {},
         "eu",
         0.5,
         "1",
         "A",
         {"\"load_seconds\""}},
        {"a remote value written as a number",
         COMMITTED,
         R"({"remote": {"ads_banner_3": 0}})",
         {},
         "eu",
         0.5,
         "0",
         "A",
         {}},
        {"a remote value that is neither",
         COMMITTED,
         R"({"remote": {"ads_banner_3": false}})",
         {},
         "eu",
         0.5,
         "1",
         "A",
         {"ad_settings.json", "ads_banner_3"}},
        {"the command line last",
         COMMITTED,
         R"({"fill": 0.25})",
         {.region = "other", .fill = 0.0, .failure = std::nullopt, .remote = {{"ads_banner_3", ""}}},
         "other",
         0,
         "",
         "A",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one directory, so the files of the row before have to go. Removing a file
        // that does not exist is not an error here.
        fs::remove(m_dir / "content" / "Data" / "AdSettings.json");
        fs::remove(m_dir / "data" / AdSettings::PLAYER_FILE);
        if (row.committed) Write(m_dir / "content" / "Data" / "AdSettings.json", row.committed);
        if (row.player) Write(m_dir / "data" / AdSettings::PLAYER_FILE, row.player);
        wag::Resources::SetRoot(m_dir / "content");
        // Set in every row, even when empty, so flags from an earlier row cannot carry over.
        AdSettings::SetCommandLine(row.flags);
        wag::LogCapture log;
        const AdSettings s = AdSettings::Load();
        EXPECT_EQ(s.region, row.region);
        EXPECT_DOUBLE_EQ(s.fill, row.fill);
        const auto banner = s.remote.find("ads_banner_3");
        EXPECT_EQ(banner == s.remote.end() ? "-" : banner->second, row.banner);
        const auto group = s.remote.find("ab_experiment_group");
        EXPECT_EQ(group == s.remote.end() ? "-" : group->second, row.group);
        // At most one error per row, even where several parts are listed: those parts belong to
        // the same message.
        EXPECT_EQ(log.ErrorCount(), row.errorNaming.empty() ? 0u : 1u);
        for (const auto& part : row.errorNaming)
            EXPECT_TRUE(log.HasError(part)) << part;
    }
}

// Leaves the resource root as it was, so this reads the project's own committed file and not one
// written by the test. The data directory is fresh and holds no player's file to override it.
TEST_F(SettingsTest, TheCommittedFileLoadsCleanAndServesEmptyRemoteValues) {
    wag::LogCapture log;
    const AdSettings s = AdSettings::Load();
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(s.region, "other");
    EXPECT_DOUBLE_EQ(s.fill, 1);
    EXPECT_EQ(s.failure, AdSettings::Failure::None);
    // The names must be present with empty values: at() throws for a missing one, which fails the
    // test.
    for (const char* name : {"ads_frequency_3", "ads_trigger_3", "ads_banner_3", "ab_experiment_group"})
        EXPECT_EQ(s.remote.at(name), "") << name;
}

// Needs no fixture, as only the parser runs and no settings are loaded.
TEST(AdOptions, TheAdFlagsTakeOnlyValuesThatMeanSomething) {
    struct Row {
        std::vector<const char*> args;
        bool ok;
        // Part of the message expected on refusal. It names the accepted values or form, so the
        // user learns what to type.
        std::string errorHas;
    } rows[] = {
        {{"--ads-region", "eu"}, true, ""},
        {{"--ads-region", "mars"}, false, "eu or other"},
        {{"--ads-fill", "0.3"}, true, ""},
        {{"--ads-fill", "1.5"}, false, "0 to 1"},
        {{"--ads-fill", "-0.1"}, false, "0 to 1"},
        {{"--ads-failure", "late_reward"}, true, ""},
        {{"--ads-failure", "often"}, false, "no_init"},
        {{"--ads-remote", "ads_banner_3=0", "--ads-remote", "ads_trigger_3="}, true, ""},
        {{"--ads-remote", "=5"}, false, "NAME=VALUE"},
        {{"--ads-remote", "ads_banner_3"}, false, "NAME=VALUE"},
    };
    for (const Row& row : rows) {
        // The program name takes the first place, as in main, and the flags follow it. The casts
        // are needed because the parser takes main's non-const argument type.
        std::vector<char*> argv = {const_cast<char*>("wagwell-headless")};
        for (const char* a : row.args)
            argv.push_back(const_cast<char*>(a));
        SCOPED_TRACE(std::string(row.args[0]) + " " + row.args[1]);
        std::string error;
        const auto o = wag::ParseAppOptions(int(argv.size()), argv.data(), false, error);
        EXPECT_EQ(o.has_value(), row.ok) << error;
        if (!row.ok) {
            // Checked only for refused rows, where the parser returns no options and explains why
            // in `error`.
            EXPECT_NE(error.find(row.errorHas), std::string::npos) << error;
        }
    }
    // The value starts after the first equals sign and may hold more of them, so
    // "ab_experiment_group=B=2" gives "B=2". Nothing after the sign is a valid empty value, while
    // an empty name was refused above. Repeated flags add up in the order given.
    std::vector<char*> argv = {const_cast<char*>("wagwell-headless"), const_cast<char*>("--ads-remote"),
                               const_cast<char*>("ab_experiment_group=B=2"),
                               const_cast<char*>("--ads-remote"), const_cast<char*>("ads_trigger_3=")};
    std::string error;
    const auto o = wag::ParseAppOptions(int(argv.size()), argv.data(), false, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->adsRemote, (std::vector<std::pair<std::string, std::string>>{{"ab_experiment_group", "B=2"},
                                                                              {"ads_trigger_3", ""}}));
}
