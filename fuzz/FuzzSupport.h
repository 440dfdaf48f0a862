#pragma once
// What every harness shares: a quiet log, a scratch folder of its own for anything the game writes
// (never the player's saved game), and the real content for whatever an input names by path.
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Removed when the run ends; a crash leaves it behind beside the crash input, which is fine.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("wagwell-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] { std::filesystem::remove_all(ScratchDir()); });
        return d;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

// Millions of refused inputs each log an error: keep them off the terminal. Whatever the game saves
// goes to the scratch folder, and no input opens a browser or a sound card.
inline void Setup() {
    wag::Log::SetSink([](const wag::LogEntry&) {});
    ::setenv("WAGWELL_DATA_DIR", ScratchDir().c_str(), 1);
    ::setenv("WAGWELL_NO_URL_OPEN", "1", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    wag::Platform::SetUrlLaunchEnabled(false);
    wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
    wag::Store::Open(ScratchDir() / "store.sqlite");
}

} // namespace fuzz
