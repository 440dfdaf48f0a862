#pragma once
// A scratch content folder (for fixture tables) and a scratch store for one test, with the
// translation table, the store and the device facts reset around it.
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"
#include "game/app/Const.h"
#include "game/ui/Localizes.h"
#include "tests/data/DataTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace loctest {

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_dir =
            std::filesystem::temp_directory_path() / ("wagwell-loc-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "res" / "Data");
        m_previousRoot = wag::Resources::Root();
        wag::Resources::SetRoot(m_dir / "res");
        ResetAll();
        OpenStore();
    }
    void TearDown() override {
        ResetAll();
        wag::Resources::SetRoot(m_previousRoot);
        std::filesystem::remove_all(m_dir);
    }
    static void ResetAll() {
        datatest::ResetAll(); // the other tables too: boot loads them with this one
        Localizes::ResetForTests();
        wag::Device::ClearOverrides();
    }
    void OpenStore() { ASSERT_TRUE(wag::Store::Open(m_dir / "store.sqlite")); }
    // What a restart of the app sees: the table read again, the store reopened from its file.
    void Restart() {
        Localizes::ResetForTests();
        wag::Store::ResetForTests();
        OpenStore();
    }
    void WriteTable(const std::string& text) {
        std::ofstream(m_dir / "res" / "Data" / "Localization.json") << text;
    }
    static void SetDeviceLocale(const std::string& locale) {
        wag::DeviceOverrides o = wag::Device::Overrides();
        o.locale = locale;
        wag::Device::SetOverrides(o);
    }

    std::filesystem::path m_dir, m_previousRoot;
};

// One row with every language filled: "<id> <language>" (so a wrong column shows in the failure).
inline std::string Row(const std::string& id) {
    std::string row = "{\"id\": \"" + id + "\"";
    for (int i = 0; i < 8; ++i)
        row += std::string(", \"") + LocalizedData::MemberName(i) + "\": \"" + id + " " +
               SupportedLanguage::ALL[size_t(i)] + "\"";
    return row + "}";
}

} // namespace loctest
