#include "apps/common/AppOptions.h"

#include <charconv>
#include <string_view>

namespace wag {

namespace {
template <class T> bool ToNumber(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
} // namespace

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, bool windowApp, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        auto need = [&](auto& out) {
            auto v = value();
            if (!v) {
                error = std::string(a) + " needs a value";
                return false;
            }
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(out)>>) {
                if (!ToNumber(*v, out)) {
                    error = std::string(a) + " needs a number, got \"" + std::string(*v) + "\"";
                    return false;
                }
            } else {
                out = std::string(*v);
            }
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--scene")
            ok = need(o.scene);
        else if (a == "--frames")
            ok = need(o.frames);
        else if (!windowApp && a == "--scenario") // the window app is played by hand
            ok = need(o.scenario);
        else if (a == "--data")
            ok = need(o.dataDir);
        else if (a == "--resources")
            ok = need(o.resources);
        else if (a == "--seed")
            ok = need(o.seed);
        else if (windowApp && a == "--width")
            ok = need(o.width);
        else if (windowApp && a == "--height")
            ok = need(o.height);
        else if (windowApp && a == "--screenshot")
            ok = need(o.screenshot);
        else if (windowApp && a == "--screenshot-frame")
            ok = need(o.screenshotFrame);
        else {
            error = "unknown option " + std::string(a);
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    return o;
}

std::string AppUsage(const char* program, bool windowApp) {
    std::string u = std::string("usage: ") + program +
                    " [options]\n"
                    "  --scene NAME        scene to boot (default Main)\n"
                    "  --frames N          frames to run, then quit\n"
                    "  --data DIR          folder for the saved game (default: the player's data folder)\n"
                    "  --resources DIR     content folder\n"
                    "  --seed N            random seed (default 1)\n";
    if (!windowApp) u += "  --scenario FILE     run a scenario script (see docs/scenarios.md)\n";
    if (windowApp)
        u += "  --width W --height H window size in pixels (default 540 x 960)\n"
             "  --screenshot FILE   save a PNG after --screenshot-frame frames (default 60)\n";
    return u;
}

} // namespace wag
