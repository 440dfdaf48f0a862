#pragma once
// Content made by a committed generator script must be what a fresh run of the script writes, and
// nothing the script no longer writes may linger. The script is run with `--out DIR` into a scratch
// folder and its files are compared byte for byte with the committed content folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace wag::test {

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `script` is relative to `content`; `owned` tells the files (relative, '/'-separated) that only the
// script writes.
inline void ExpectGeneratorOutputIsCommitted(const std::filesystem::path& content, const std::string& script,
                                             const std::function<bool(const std::string&)>& owned) {
    namespace fs = std::filesystem;
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const fs::path out =
        fs::temp_directory_path() / ("wagwell-generator-" + std::to_string(std::random_device{}()));
    const std::string cmd = "python3 \"" + (content / script).string() + "\" --out \"" + out.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::set<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), out).generic_string();
        written.insert(rel);
        EXPECT_TRUE(owned(rel)) << rel << " is outside the generator's part of the content";
        ASSERT_TRUE(fs::exists(content / rel)) << rel << " is not committed (run " << script << ")";
        EXPECT_TRUE(ReadBytes(e.path()) == ReadBytes(content / rel))
            << rel << " differs from a fresh run (run " << script << ")";
    }
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), content).generic_string();
        if (owned(rel) && rel != script) {
            EXPECT_TRUE(written.count(rel)) << rel << " is no longer written by " << script;
        }
    }
    fs::remove_all(out);
}

} // namespace wag::test
