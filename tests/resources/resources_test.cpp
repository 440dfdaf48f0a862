/*
 * Checks that LoadText finds a file by its relative path without extension, and answers other
 * spellings and ways out of the root with a false result and a logged error.
 */
#include "TempContent.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

TEST(Resources, PathsNeverLeaveTheContentFolder) {
    TempContent content;
    content.Write("Data/Tools.json", "[]");
    std::ofstream(content.Dir().parent_path() / "outside-secret.json") << "{}";
    // By its spelling link/outside-secret lies inside the folder; only resolving the symlink shows
    // otherwise.
    std::filesystem::create_directory_symlink(content.Dir().parent_path(), content.Dir() / "link");
    EXPECT_TRUE(Resources::LoadText("Data/Tools"));
    for (const char* bad : {"../outside-secret", "/etc/passwd", "Data/../../outside-secret", "Data\\Tools",
                            "Data//Tools", "./Data/Tools", "link/outside-secret", ""}) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(bad)) << bad;
        EXPECT_TRUE(log.HasError()) << bad;
    }
    std::filesystem::remove(content.Dir().parent_path() / "outside-secret.json");
}
