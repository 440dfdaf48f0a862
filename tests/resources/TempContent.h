/*
 * Switches the global resources root to a fresh folder and restores the former one on destruction,
 * clearing the template cache each time so that no template from another root is served.
 */
#pragma once
// A throw-away resources folder for one test.
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace wag::test {

class TempContent {
public:
    TempContent() {
        m_dir = std::filesystem::temp_directory_path() /
                ("wagwell-res-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_dir);
        m_previous = Resources::Root();
        Resources::SetRoot(m_dir);
        Templates::ClearCache();
    }
    ~TempContent() {
        Resources::SetRoot(m_previous);
        Templates::ClearCache();
        std::filesystem::remove_all(m_dir);
    }
    // Leaves the template cache alone: after rewriting a file that has loaded, call
    // Templates::ClearCache to see the new text.
    void Write(const std::string& relative, const std::string& text) {
        auto p = m_dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    const std::filesystem::path& Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir, m_previous;
};

} // namespace wag::test
