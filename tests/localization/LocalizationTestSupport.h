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

class ScratchTest : public datatest::ScratchTest {
protected:
    void ResetState() override {
        datatest::ResetAll(); // the translations with the other tables: boot loads them together
        wag::Device::ClearOverrides();
    }
    // What a restart of the app sees: the table read again, the store reopened from its file.
    void Restart() {
        Localizes::ResetForTests();
        datatest::ScratchTest::Restart();
    }
    void WriteTable(const std::string& text) { datatest::ScratchTest::WriteTable("Localization", text); }
    static void SetDeviceLocale(const std::string& locale) {
        wag::DeviceOverrides o = wag::Device::Overrides();
        o.locale = locale;
        wag::Device::SetOverrides(o);
    }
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
