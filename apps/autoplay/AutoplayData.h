#pragma once
// Where an autoplay run keeps its saved game: the --data folder when one is given, else a fresh
// folder that is removed afterwards, so playing by itself never touches the player's own progress.
#include "apps/common/AppOptions.h"

#include <filesystem>

namespace wag {

class AutoplayData {
public:
    // Points the options at a fresh folder when they name none (and autoplay is asked for).
    explicit AutoplayData(AppOptions& options);
    // False when that folder could not be made: the run must not fall back on the player's own.
    bool Ok() const { return m_ok; }
    ~AutoplayData();
    AutoplayData(const AutoplayData&) = delete;
    AutoplayData& operator=(const AutoplayData&) = delete;

private:
    std::filesystem::path m_made;
    bool m_ok = true;
};

} // namespace wag
