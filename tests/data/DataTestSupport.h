#pragma once
// Scratch content and a scratch store for one test, and the table resets between tests.
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "game/data/DateTime.h"
#include "game/data/Decors.h"
#include "game/data/Frames.h"
#include "game/data/NormalLevels.h"
#include "game/data/Partners.h"
#include "game/data/SpecialLevels.h"
#include "game/data/Tools.h"
#include "game/data/User.h"
#include "game/ui/Localizes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace datatest {

inline void ResetAll() {
    Tools::ResetForTests();
    Decors::ResetForTests();
    Frames::ResetForTests();
    NormalLevels::ResetForTests();
    SpecialLevels::ResetForTests();
    Partners::ResetForTests();
    Localizes::ResetForTests(); // boot loads it with the tables
    User::ResetForTests();
    wag::Store::ResetForTests();
    DateTime::SetNowForTests(std::nullopt);
}

// Sets TZ for the test and puts the old one back after.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

// A test with its own resources folder (for fixture tables) and its own store file.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_'; // parameterised tests
        m_dir = std::filesystem::temp_directory_path() /
                ("wagwell-data-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "res" / "Data");
        m_previousRoot = wag::Resources::Root();
        wag::Resources::SetRoot(m_dir / "res");
        ResetState();
        OpenStore();
    }
    void TearDown() override {
        ResetState();
        wag::Resources::SetRoot(m_previousRoot);
        std::filesystem::remove_all(m_dir);
    }
    // What is reset around each test; suites over more app-wide state add theirs.
    virtual void ResetState() { ResetAll(); }

    void OpenStore() { ASSERT_TRUE(wag::Store::Open(m_dir / "store.sqlite")); }
    // Closes and reopens the store file: what a restart of the app sees.
    void Restart() {
        User::ResetForTests();
        wag::Store::ResetForTests();
        OpenStore();
    }
    void WriteTable(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / "res" / "Data" / (name + ".json")) << text;
    }

    std::filesystem::path m_dir, m_previousRoot;
};

} // namespace datatest
