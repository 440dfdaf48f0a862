#pragma once
// How the local ad network behaves: the player's consent region, how often a load finds an ad, the
// failure to play out, how long things take, and the remote values it serves. Read from the
// committed "Data/AdSettings.json", then "ad_settings.json" in the player's data folder, then the
// command line, each overriding the keys it names. A file that cannot be read whole is left out with
// one error naming it, so the game always starts with settings that make sense.
#include "engine/core/Events.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct AdSettings {
    static constexpr const char* RESOURCE = "Data/AdSettings";
    static constexpr const char* PLAYER_FILE = "ad_settings.json";

    // What goes wrong on purpose, so every path of the ad manager can be seen.
    enum class Failure {
        None,
        Display,    // a loaded ad fails to show
        LateReward, // the reward of a rewarded video is told a second after its close
        NoInit,     // the service never reports that it is up
    };

    std::string region = "other"; // "eu": consent rules apply to the player
    double fill = 1;              // share of loads that find an ad, 0..1
    Failure failure = Failure::None;
    double initSeconds = 0.25; // real seconds until the service is up
    double loadSecondsMin = 0.5, loadSecondsMax = 1.5;
    double interstitialSeconds = 5; // the countdown before the close button shows
    double rewardedSeconds = 10;    // watched this long, a rewarded video pays
    double rewardedSkipSeconds = 2; // a rewarded video can be closed (unpaid) after this
    double lateRewardSeconds = 1;
    uint64_t seed = 1;
    std::map<std::string, std::string> remote; // the remote values as the service serves them: text

    // The words the files and flags use.
    static std::optional<Failure> ParseFailure(std::string_view name);
    static const char* FailureName(Failure failure);
    static bool ValidRegion(std::string_view region) { return region == "eu" || region == "other"; }

    // Applies every key of `json` to `settings`; false with `why` naming the first bad key, in which
    // case `settings` is untouched.
    static bool Apply(const wag::Json& json, AdSettings& settings, std::string& why);
    // The committed file, the player's file and the command line, in that order.
    static AdSettings Load();

    struct CommandLine {
        std::optional<std::string> region;
        std::optional<double> fill;
        std::optional<Failure> failure;
        std::vector<std::pair<std::string, std::string>> remote;
    };
    // Set once at boot, before the ad service starts.
    static void SetCommandLine(CommandLine flags);
    static void ResetForTests();
};
