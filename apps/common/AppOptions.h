#pragma once
// Command-line options shared by the window app and the headless runner.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wag {

struct AppOptions {
    std::string scene = "Main";
    int frames = -1; // -1: until the window closes (window app) or a default count (headless)
    std::filesystem::path scenario;
    std::filesystem::path dataDir;   // empty: the player's data folder
    std::filesystem::path resources; // empty: the default content folder
    uint64_t seed = 1;
    int width = 540, height = 960;
    std::filesystem::path screenshot;
    int screenshotFrame = 60;
    bool help = false;
};

// Parses argv; returns none with `error` set on a bad option. `windowApp` adds the window options.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, bool windowApp, std::string& error);
std::string AppUsage(const char* program, bool windowApp);

} // namespace wag
