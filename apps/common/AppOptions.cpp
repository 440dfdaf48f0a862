/*
 * Turns the command line into an AppOptions and builds the usage text that goes with it.
 * ParseAppOptions walks the arguments once; its lambdas share the loop's index and the error
 * string, so a flag's branch fetches its value, checks it and leaves ok false on a fault, which
 * ends the parse. Rules that span several flags wait until the loop is over, because flags may
 * come in any order, and the disk is looked at last. windowApp decides which flags are known: one
 * that belongs to the other app ends up as an unknown option.
 */
#include "apps/common/AppOptions.h"

#include "apps/common/ParseText.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceProfile.h"
#include "game/services/ads/AdSettings.h"

#include <string_view>
#include <system_error>

namespace wag {

namespace {

// The tallest window a device profile may ask for, in pixels. An explicit --height is held to
// AppOptions::MAX_SIDE instead.
constexpr int WINDOW_PROFILE_MAX_HEIGHT = 1200;

// The files a run reads or writes must not be folders, the content folder must be one, and the data
// folder must not be a file: each would otherwise fail late, or not at all, with a run that looks fine.
bool CheckPaths(const AppOptions& o, std::string& error) {
    namespace fs = std::filesystem;
    // With an error_code a failed lookup does not throw but answers false. A path that cannot be
    // examined therefore passes notFolder, yet is refused as --resources, which must be seen to be
    // a folder.
    std::error_code ec;
    // An empty path means the flag was not given. A path that does not exist passes as well, since
    // --record, --events and --screenshot name files the run has yet to write.
    auto notFolder = [&](const fs::path& p, const char* flag) {
        if (p.empty() || !fs::is_directory(p, ec)) return true;
        error = std::string(flag) + " " + p.string() + " is a folder, not a file";
        return false;
    };
    if (!notFolder(o.scenario, "--scenario") || !notFolder(o.replay, "--replay") ||
        !notFolder(o.record, "--record") || !notFolder(o.events, "--events") ||
        !notFolder(o.screenshot, "--screenshot"))
        return false;
    if (!o.resources.empty() && !fs::is_directory(o.resources, ec)) {
        error = "--resources " + o.resources.string() +
                (fs::exists(o.resources, ec) ? " is not a folder" : " does not exist");
        return false;
    }
    // Unlike --resources, a data folder that does not exist yet is accepted.
    if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) {
        error = "--data " + o.dataDir.string() + " is a file, not a folder";
        return false;
    }
    return true;
}

} // namespace

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, bool windowApp, std::string& error) {
    AppOptions o;
    bool startGiven = false; // options a session record brings with it
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i on to the value, so the loop does not read it as a flag and argv[i] is the value
        // from then on, which the range checks below use in their messages. The next argument is
        // taken whatever it looks like: "--record --events" records to a file named "--events".
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        // Returns false so that a caller can set the message and fail in one expression. The
        // flag's name comes from a, which still views the flag after value has moved i.
        auto bad = [&](std::string_view v, const std::string& want) {
            error = std::string(a) + " needs " + want + ", got \"" + std::string(v) + "\"";
            return false;
        };
        auto need = [&](auto& out) {
            auto v = value();
            if (!v) {
                error = std::string(a) + " needs a value";
                return false;
            }
            using T = std::decay_t<decltype(out)>;
            // The type of the field picks the reading: numbers are parsed, a screen size has its
            // own form, and strings and paths take the text as it is. A field of a new type lands
            // in the text branch unless it gets a case here.
            if constexpr (std::is_arithmetic_v<T>) {
                if (!ParseNumber(*v, out)) return bad(*v, "a number");
            } else if constexpr (std::is_same_v<T, std::optional<int>> ||
                                 std::is_same_v<T, std::optional<float>>) {
                // Parsed into a plain number first, so the optional stays unset when the text is
                // no number.
                typename T::value_type n{};
                if (!ParseNumber(*v, n)) return bad(*v, "a number");
                out = n;
            } else if constexpr (std::is_same_v<T, std::optional<glm::ivec2>>) {
                out = ParseScreenSize(*v);
                if (!out) return bad(*v, "WIDTHxHEIGHT, 16 to 16384 each");
            } else {
                // An empty path or scene would quietly mean the default: for --data, the player's own
                // saved game.
                if constexpr (!std::is_same_v<T, std::optional<std::string>>) // those are checked later
                    if (v->empty()) return bad(*v, std::is_same_v<T, std::string> ? "a name" : "a path");
                out = std::string(*v);
            }
            return true;
        };
        // Both bounds are allowed: --frames 0 passes, while --screenshot-frame 0 is refused
        // because its least is 1.
        auto count = [&](int& out, int least, int most) {
            if (!need(out)) return false;
            if (out < least || out > most)
                return bad(argv[i], std::to_string(least) + " to " + std::to_string(most));
            return true;
        };
        // For the flags whose facts a session record carries. Giving one counts even when it
        // repeats the default, so --seed 1 still clashes with --replay.
        auto fact = [&](auto& out) {
            startGiven = true;
            return need(out);
        };
        bool ok = true;
        // --help does not end the loop: the arguments after it are still parsed, and a bad one
        // still fails.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--scene")
            ok = fact(o.scene);
        else if (a == "--frames")
            ok = count(o.frames, 0, AppOptions::MAX_FRAMES);
        else if (!windowApp && a == "--scenario") // the window app is played by hand
            ok = need(o.scenario);
        else if (a == "--data")
            ok = need(o.dataDir);
        else if (a == "--resources")
            ok = need(o.resources);
        else if (a == "--seed")
            ok = fact(o.seed);
        else if (a == "--date") {
            ok = fact(o.date);
            // Only checks the text, which is kept as it is. ApplyDeviceFacts parses it again and
            // dereferences the result without a test, so a date that does not parse must not get
            // past here. Testing ok first matters in this and the branches below: after a failed
            // read the optional is empty.
            if (ok && !Device::ParseDate(*o.date))
                ok = bad(*o.date, "yyyy-MM-ddTHH:mm:ss (local) or that with Z");
        } else if (a == "--utc-offset") {
            std::optional<std::string> text;
            ok = fact(text);
            if (ok) o.utcOffsetMinutes = Device::ParseUtcOffset(*text);
            if (ok && !o.utcOffsetMinutes) ok = bad(*text, "+HH:MM or -HH:MM");
        } else if (a == "--language") {
            ok = fact(o.language);
            if (ok && Device::ParseLocale(*o.language).language.empty())
                ok = bad(*o.language, "a code like de or pt_BR");
        } else if (a == "--memory-mb") {
            ok = fact(o.memoryMB);
            if (ok && (*o.memoryMB < 1 || *o.memoryMB > (1 << 20))) ok = bad(argv[i], "1 to 1048576");
        } else if (a == "--screen") {
            ok = fact(o.screen);
            // In the window app --screen, --width, --height and --device-profile write the same
            // two fields, so the last one given wins.
            if (ok && windowApp) o.width = o.screen->x, o.height = o.screen->y;
        } else if (!windowApp && a == "--dpi") {
            ok = fact(o.dpi);
            if (ok && (*o.dpi < 1 || *o.dpi > 2000)) ok = bad(argv[i], "1 to 2000");
        } else if (a == "--device-profile") {
            ok = fact(o.deviceProfile);
            const DeviceProfile* p = ok ? DeviceProfile::Find(o.deviceProfile) : nullptr;
            if (ok && !p) ok = bad(o.deviceProfile, "one of " + DeviceProfile::Names());
            // The window shows the phone, halved until it fits a desktop screen.
            if (ok && windowApp && p->size.y > 0) {
                // Headless, the profile's size is applied in ApplyDeviceFacts instead, where an
                // explicit --screen wins in whatever order the flags came.
                const glm::ivec2 size = p->WindowSize(WINDOW_PROFILE_MAX_HEIGHT);
                o.width = size.x, o.height = size.y;
            }
        } else if (a == "--record")
            ok = need(o.record);
        else if (!windowApp && a == "--replay")
            ok = need(o.replay);
        else if (a == "--events")
            ok = need(o.events);
        else if (a == "--autoplay")
            ok = need(o.autoplay);
        else if (a == "--autoplay-limit") {
            ok = need(o.autoplayLimit);
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // too; --ads-fill below does the same.
            if (ok && !(o.autoplayLimit >= 1 && o.autoplayLimit <= 3600))
                ok = bad(argv[i], "1 to 3600 seconds");
        } else if (a == "--autoplay-strategy") {
            // Read into a local because the field is a list: each use of the flag adds an entry
            // rather than replacing the last.
            std::optional<std::string> given;
            ok = need(given);
            if (ok) o.autoplayStrategies.push_back(*given);
        } else if (a == "--autoplay-offers") {
            ok = need(o.autoplayOffers);
            if (ok && o.autoplayOffers != "accept" && o.autoplayOffers != "decline")
                ok = bad(o.autoplayOffers, "accept or decline");
        } else if (a == "--ads-region") {
            ok = need(o.adsRegion);
            if (ok && !AdSettings::ValidRegion(*o.adsRegion)) ok = bad(*o.adsRegion, "eu or other");
        } else if (a == "--ads-fill") {
            ok = need(o.adsFill);
            if (ok && !(*o.adsFill >= 0 && *o.adsFill <= 1)) ok = bad(argv[i], "0 to 1");
        } else if (a == "--ads-failure") {
            ok = need(o.adsFailure);
            if (ok && !AdSettings::ParseFailure(*o.adsFailure))
                ok = bad(*o.adsFailure, "none, display, late_reward or no_init");
        } else if (a == "--ads-remote") {
            std::optional<std::string> pair;
            ok = need(pair);
            // When the read failed, pair is empty and must not be searched; npos merely fills eq,
            // and the tests on ok skip the rest.
            const size_t eq = ok ? pair->find('=') : std::string::npos;
            if (ok && (eq == std::string::npos || eq == 0))
                ok = bad(*pair, "NAME=VALUE (the value may be empty)");
            // Splits at the first equals sign, so "a=b=c" gives the name "a" and the value "b=c",
            // and "a=" gives an empty value.
            if (ok) o.adsRemote.emplace_back(pair->substr(0, eq), pair->substr(eq + 1));
        } else if (windowApp && a == "--width")
            ok = count(o.width, AppOptions::MIN_SIDE, AppOptions::MAX_SIDE);
        else if (windowApp && a == "--height")
            ok = count(o.height, AppOptions::MIN_SIDE, AppOptions::MAX_SIDE);
        else if (windowApp && a == "--screenshot")
            ok = need(o.screenshot);
        else if (windowApp && a == "--screenshot-frame")
            ok = count(o.screenshotFrame, 1, AppOptions::MAX_FRAMES);
        else {
            error = "unknown option " + std::string(a);
            ok = false;
        }
        // The first fault ends the parse, so error describes that one alone and no half-filled
        // options reach the caller.
        if (!ok) return std::nullopt;
    }
    if (!o.replay.empty() && (startGiven || !o.scenario.empty())) {
        error =
            "--replay takes the seed, scene and device facts from the record; it goes with no --scenario, "
            "--seed, --scene, --date, --utc-offset, --language, --memory-mb, --screen, --dpi or "
            "--device-profile";
        return std::nullopt;
    }
    // The autoplayer plays from the boot scene with its own input.
    if (!o.autoplay.empty() && (!o.replay.empty() || !o.scenario.empty() || o.scene != "Main")) {
        // The scene is compared by name, so --scene Main is accepted here, though --replay refuses
        // it.
        error =
            "--autoplay starts at the boot scene with its own input; it goes with no --scenario, --replay "
            "or --scene";
        return std::nullopt;
    }
    if (!CheckPaths(o, error)) return std::nullopt;
    return o;
}

// The flags and defaults below are written out by hand, so a change to the parser or to a default
// in AppOptions, such as the limit of 180, has to be repeated here. The profile names are the
// exception: they come from DeviceProfile.
std::string AppUsage(const char* program, bool windowApp) {
    std::string u =
        std::string("usage: ") + program +
        " [options]\n"
        "  --scene NAME        scene to boot (default Main)\n"
        "  --frames N          frames to run, then quit (at most 1000000)\n"
        "  --data DIR          folder for the saved game (default: the player's data folder)\n"
        "  --resources DIR     content folder\n"
        "  --seed N            random seed (default 1)\n"
        "  --date DATE         the device clock at boot: 2026-05-01T09:00:00 (local) or ...Z (UTC)\n"
        "  --utc-offset +HH:MM the device's time zone\n"
        "  --language CODE     the system language: de, pt_BR, zh-Hant...\n"
        "  --memory-mb N       the device memory\n"
        "  --device-profile P  pretend to be a phone: " +
        DeviceProfile::Names() +
        "\n"
        "                      (its screen, notch and gesture bar, Android version)\n"
        "  --record FILE       write every input with its frame to FILE, to replay later\n"
        "  --events FILE       write the event log (one JSON line per event) to FILE\n"
        "  --autoplay LEVELS   play levels by themselves: 1-4, 2 or 1,3 (see docs/scenarios.md)\n"
        "  --autoplay-limit S  game seconds a level may take before the run fails (default 180)\n"
        "  --autoplay-offers O accept (watching the videos) or decline the home screen's offers\n"
        "                      (default decline)\n"
        "  --ads-region R      the local ad network's consent region: eu or other\n"
        "  --ads-fill F        the share of ad loads that find an ad, 0 to 1\n"
        "  --ads-failure M     none, display, late_reward or no_init\n"
        "  --ads-remote N=V    a remote value of the ad service (repeatable; V may be empty)\n";
    // The window app takes --screen as well, but there it sets the window's size, so its own block
    // mentions it beside --width and --height.
    if (!windowApp)
        u += "  --scenario FILE     run a scenario script (see docs/scenarios.md)\n"
             "  --replay FILE       replay a session record (from --record) to the same event log\n"
             "  --screen WxH        the screen in pixels (default 640x1136)\n"
             "  --dpi N             the screen density (default 160)\n"
             "Unset device facts are pinned (English, 4096 MB, UTC, 2026-01-01T09:00:00Z), so runs\n"
             "print the same log on any machine.\n";
    if (windowApp)
        u += "  --width W --height H window size in pixels (default 540 x 960); --screen WxH says the same\n"
             "  --screenshot FILE   save a PNG after --screenshot-frame frames (default 60)\n"
             "Unset device facts are the machine's.\n";
    return u;
}

} // namespace wag
