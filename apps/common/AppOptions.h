#pragma once
// Command-line options shared by the window app and the headless runner.
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wag {

struct AppOptions {
    // Bounds on the counts and sizes a flag can ask for, so no flag can hang a run.
    static constexpr int MAX_FRAMES = 1'000'000; // four and a half hours at 60 frames a second
    static constexpr int MIN_SIDE = 16, MAX_SIDE = 16384;

    std::string scene = "Main";
    int frames = -1; // unset: until the window closes (window app) or a default count (headless)
    std::filesystem::path scenario;
    std::filesystem::path dataDir;   // empty: the player's data folder
    std::filesystem::path resources; // empty: the default content folder
    uint64_t seed = 1;
    // Device facts; unset ones are pinned (headless) or the machine's (window app).
    std::optional<std::string> date; // "2026-05-01T09:00:00" local, or with Z for UTC
    std::optional<int> utcOffsetMinutes;
    std::optional<std::string> language;
    std::optional<int> memoryMB;
    std::optional<glm::ivec2> screen; // headless: the screen; the window app: the window
    std::optional<float> dpi;
    // A named phone (engine/platform/DeviceProfile): its screen, safe area and Android version.
    std::string deviceProfile;
    std::filesystem::path record; // write a session record here
    std::filesystem::path replay; // headless: play this session record
    std::filesystem::path events; // write the event log here (headless: instead of stdout)
    // The local ad network: the player's consent region ("eu" or "other"), the share of loads that
    // find an ad, a failure to play out, and remote values (name, text); unset ones come from the
    // ad settings files.
    std::optional<std::string> adsRegion;
    std::optional<float> adsFill;
    std::optional<std::string> adsFailure;
    std::vector<std::pair<std::string, std::string>> adsRemote;
    // The autoplayer (apps/autoplay): the levels to play ("1-4", "2", "1,3"), the game seconds each
    // may take, SLOT=NAME strategies put in place of a tool family's own (for tests), and whether
    // it takes the home screen's video offers ("accept") or passes them by ("decline").
    std::string autoplay;
    double autoplayLimit = 180;
    std::vector<std::string> autoplayStrategies;
    std::string autoplayOffers = "decline";
    int width = 540, height = 960;
    std::filesystem::path screenshot;
    int screenshotFrame = 60;
    bool help = false;
};

// Parses argv; returns none with `error` set on a bad option. `windowApp` adds the window options.
// The files and folders named are checked too, so both apps refuse a bad one before anything starts.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, bool windowApp, std::string& error);
std::string AppUsage(const char* program, bool windowApp);

} // namespace wag
