#include "apps/autoplay/AutoplayData.h"

#include <random>
#include <system_error>
#include <unistd.h>

namespace wag {

AutoplayData::AutoplayData(AppOptions& options) {
    if (options.autoplay.empty() || !options.dataDir.empty()) return;
    m_ok = false;
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // The process id and a random word: two runs at once never share a folder.
    const auto dir = base / ("wagwell-autoplay-" + std::to_string(getpid()) + "-" +
                             std::to_string(std::random_device{}() & 0xffffff));
    std::filesystem::remove_all(dir, ec);
    if (!std::filesystem::create_directories(dir, ec)) return;
    m_made = dir;
    m_ok = true;
    options.dataDir = dir;
}

AutoplayData::~AutoplayData() {
    std::error_code ec;
    if (!m_made.empty()) std::filesystem::remove_all(m_made, ec);
}

} // namespace wag
