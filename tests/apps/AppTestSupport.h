#pragma once
// Running the apps as processes, and scratch folders for their saved games and records.
#include "engine/core/Events.h"
#include "engine/store/Store.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace apptest {

struct Result {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

inline Result Shell(const std::string& command) {
    Result r;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// `env` is a prefix of VAR=value words, so a run can be given a host of another zone and language.
inline Result Headless(const std::string& args, const std::string& env = "") {
    return Shell(env + " " WAGWELL_HEADLESS_BIN " " + args);
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A fresh folder for one test, removed after it.
class Scratch {
public:
    Scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("wagwell-apps-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~Scratch() { std::filesystem::remove_all(m_dir); }
    std::filesystem::path operator/(const std::string& name) const { return m_dir / name; }
    std::string Arg(const std::string& name) const { return (m_dir / name).string(); }

private:
    std::filesystem::path m_dir;
};

// The first line of each text where they differ, for a readable failure.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ga = bool(std::getline(x, la)), gb = bool(std::getline(y, lb));
        if (!ga && !gb) return "no difference";
        if (!ga || !gb || la != lb)
            return "line " + std::to_string(line) + ":\n  expected: " + (gb ? lb : "<end>") +
                   "\n  got:      " + (ga ? la : "<end>");
    }
}

// The player record a run saved in that data folder (null when there is none).
inline wag::Json SavedRecord(const std::filesystem::path& dataDir) {
    wag::Store::ResetForTests();
    wag::Json record;
    if (wag::Store::Open(dataDir / "store.sqlite"))
        record = wag::Json::parse(wag::Store::GetString("USER_DATA"), nullptr, false);
    wag::Store::ResetForTests();
    return record;
}

} // namespace apptest
