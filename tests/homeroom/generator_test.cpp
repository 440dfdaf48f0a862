// The room's content is written by resources/Home/generate_room.py: a fresh run must give exactly
// the committed files, and nothing it no longer writes may linger.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files the generator owns: its folders and its material families.
bool Owned(const std::string& rel) {
    for (const char* dir : {"Home/Room/", "Home/Decors/", "Home/Frames/", "Sprites/Pictures/"})
        if (rel.starts_with(dir)) return true;
    for (const char* prefix : {"Materials/Room", "Materials/Decor", "Materials/Frame"})
        if (rel.starts_with(prefix)) return true;
    return false;
}

TEST(RoomGenerator, CommittedRoomContentIsWhatTheGeneratorWrites) {
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const fs::path res = WAGWELL_RESOURCES_DIR;
    const fs::path out =
        fs::temp_directory_path() / ("wagwell-room-" + std::to_string(std::random_device{}()));
    const std::string cmd =
        "python3 \"" + (res / "Home/generate_room.py").string() + "\" --out \"" + out.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::set<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), out).generic_string();
        written.insert(rel);
        EXPECT_TRUE(Owned(rel)) << rel << " is outside the generator's part of the content";
        ASSERT_TRUE(fs::exists(res / rel)) << rel << " is not committed (run the generator)";
        EXPECT_TRUE(Read(e.path()) == Read(res / rel))
            << rel << " differs from a fresh run (run the generator)";
    }
    for (const auto& e : fs::recursive_directory_iterator(res)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), res).generic_string();
        if (Owned(rel)) {
            EXPECT_TRUE(written.count(rel)) << rel << " is no longer written by the generator";
        }
    }
    fs::remove_all(out);
}

} // namespace
