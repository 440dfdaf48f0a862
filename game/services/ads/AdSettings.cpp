/*
 * Builds the ad settings in layers: the struct's defaults, the resource file, the player's file,
 * then the command-line flags. Each file goes from text to JSON to Apply, which works on a copy
 * and commits it only when every key fits, so a rejected file leaves the earlier layers as they
 * were. The flags wait in one global, which has to be set before Load runs to have an effect.
 */
#include "game/services/ads/AdSettings.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/store/Store.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

AdSettings::CommandLine g_commandLine;

// Writes out only on success, so a refused value leaves the setting alone. Both ends count: 0 and
// 600 pass, -1 and 601 do not.
bool Seconds(const wag::Json& v, double& out, double most = 600) {
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > most) return false;
    out = v.get<double>();
    return true;
}

// One key of a settings file; false with `why` when the value does not fit.
bool ApplyKey(const std::string& key, const wag::Json& v, AdSettings& s, std::string& why) {
    auto fail = [&](const std::string& want) {
        why = "\"" + key + "\" must be " + want + ", not " + wag::JsonText::Preview(v);
        return false;
    };
    if (key == "region") {
        if (!v.is_string() || !AdSettings::ValidRegion(v.get<std::string>()))
            return fail("\"eu\" or \"other\"");
        s.region = v.get<std::string>();
    } else if (key == "fill") {
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) return fail("a number from 0 to 1");
        s.fill = v.get<double>();
    } else if (key == "failure") {
        // A value that is not text becomes an empty optional, so it gets the same error as an
        // unknown word.
        auto f = v.is_string() ? AdSettings::ParseFailure(v.get<std::string>()) : std::nullopt;
        if (!f) return fail("\"none\", \"display\", \"late_reward\" or \"no_init\"");
        s.failure = *f;
    } else if (key == "init_seconds") {
        if (!Seconds(v, s.initSeconds)) return fail("seconds from 0 to 600");
    } else if (key == "load_seconds") {
        double lo = 0, hi = 0;
        // The size is tested before either element is read, and both go to locals first so that
        // the two settings change together. [0.5, 1.5] passes, [1, 1] passes, [2, 1] fails because
        // the least exceeds the most.
        if (!v.is_array() || v.size() != 2 || !Seconds(v[0], lo) || !Seconds(v[1], hi) || lo > hi)
            return fail("[least, most] seconds, 0 to 600");
        s.loadSecondsMin = lo;
        s.loadSecondsMax = hi;
    } else if (key == "interstitial_seconds") {
        if (!Seconds(v, s.interstitialSeconds)) return fail("seconds from 0 to 600");
    } else if (key == "rewarded_seconds") {
        if (!Seconds(v, s.rewardedSeconds)) return fail("seconds from 0 to 600");
    } else if (key == "rewarded_skip_seconds") {
        if (!Seconds(v, s.rewardedSkipSeconds)) return fail("seconds from 0 to 600");
    } else if (key == "late_reward_seconds") {
        if (!Seconds(v, s.lateRewardSeconds)) return fail("seconds from 0 to 600");
    } else if (key == "seed") {
        // Takes only integers written without a minus sign: 7 passes, -1 and 7.0 are refused.
        if (!v.is_number_unsigned()) return fail("a whole number of 0 or more");
        s.seed = v.get<uint64_t>();
    } else if (key == "remote") {
        if (!v.is_object()) return fail("an object of names and values");
        // Starts from the values already present, so a later file adds or replaces names and keeps
        // the rest: {"a": "1"} followed by {"b": 2} leaves a as "1" and b as "2".
        std::map<std::string, std::string> remote = s.remote;
        for (const auto& [name, value] : v.items()) {
            // The service serves text; a whole number written bare means its digits.
            if (value.is_string())
                remote[name] = value.get<std::string>();
            else if (value.is_number_integer())
                remote[name] = value.dump();
            else
                return fail("an object of names and texts (\"" + name +
                            "\" is neither text nor a whole number)");
        }
        s.remote = std::move(remote);
    } else {
        // An unknown key is an error and not skipped, so a misspelt name rejects the whole object
        // and gets reported.
        why = "unknown setting \"" + key + "\"";
        return false;
    }
    return true;
}

// A settings text applied whole or not at all: one error naming the file when it is not usable.
void ApplyText(const std::string& text, const std::string& label, AdSettings& s) {
    // Filled by whichever step fails first, the parse, the object test or Apply; all three end in
    // the single log line below.
    std::string why;
    auto json = wag::JsonText::Parse(text, why);
    if (json && !json->is_object()) why = "the settings must be one JSON object";
    if (json && json->is_object() && AdSettings::Apply(*json, s, why)) return;
    wag::Log::Error(label + ": " + why + "; these settings are not used");
}

} // namespace

std::optional<AdSettings::Failure> AdSettings::ParseFailure(std::string_view name) {
    if (name == "none") return Failure::None;
    if (name == "display") return Failure::Display;
    if (name == "late_reward") return Failure::LateReward;
    if (name == "no_init") return Failure::NoInit;
    return std::nullopt;
}

// The inverse of ParseFailure, so the two word lists have to match. None leaves the switch and
// shares the final return.
const char* AdSettings::FailureName(Failure failure) {
    switch (failure) {
    case Failure::Display:
        return "display";
    case Failure::LateReward:
        return "late_reward";
    case Failure::NoInit:
        return "no_init";
    case Failure::None:
        break;
    }
    return "none";
}

bool AdSettings::Apply(const wag::Json& json, AdSettings& settings, std::string& why) {
    if (!json.is_object()) {
        why = "the settings must be one JSON object";
        return false;
    }
    // Keys are tried on a copy: with {"fill": 0.5, "seed": -1} the fill fits, the seed does not,
    // and the caller's settings keep their old fill.
    AdSettings next = settings;
    for (const auto& [key, value] : json.items())
        if (!ApplyKey(key, value, next, why)) return false;
    settings = std::move(next);
    return true;
}

AdSettings AdSettings::Load() {
    AdSettings s;
    if (auto text = wag::Resources::LoadText(RESOURCE)) ApplyText(*text, std::string(RESOURCE) + ".json", s);
    const std::filesystem::path player = wag::Store::DataFolder() / PLAYER_FILE;
    // With an error code the file test does not throw; a missing file and a failed lookup both
    // just skip the player's layer.
    std::error_code ec;
    if (std::filesystem::is_regular_file(player, ec)) {
        std::ifstream in(player, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (in.bad())
            wag::Log::Error(player.string() + ": cannot be read; these settings are not used");
        else
            ApplyText(text.str(), player.string(), s);
    }
    const CommandLine& flags = g_commandLine;
    // Flags are copied as given. The range checks in ApplyKey cover files only, so values must
    // already be in range when they reach SetCommandLine.
    if (flags.region) s.region = *flags.region;
    if (flags.fill) s.fill = *flags.fill;
    if (flags.failure) s.failure = *flags.failure;
    // Merged by name: names without a flag keep their file value, and of a repeated flag the last
    // one wins.
    for (const auto& [name, value] : flags.remote)
        s.remote[name] = value;
    return s;
}

void AdSettings::SetCommandLine(CommandLine flags) {
    // Replaces the whole earlier set; a second call without a region also drops the first call's
    // region.
    g_commandLine = std::move(flags);
}

void AdSettings::ResetForTests() {
    g_commandLine = {};
}
