// wagwell-headless: the game without a window. Boots a scene, runs frames or a scenario and prints
// one JSON line per observable event.
#include "apps/common/AppOptions.h"
#include "apps/common/Boot.h"
#include "apps/common/EventLog.h"
#include "apps/common/Scenario.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace wag;

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseAppOptions(argc, argv, false, error);
    if (!options) {
        std::fprintf(stderr, "wagwell-headless: %s\n%s", error.c_str(), AppUsage(argv[0], false).c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", AppUsage(argv[0], false).c_str());
        return 0;
    }
    std::optional<Scenario> scenario;
    if (!options->scenario.empty()) {
        std::ifstream in(options->scenario);
        if (!in) {
            std::fprintf(stderr, "wagwell-headless: cannot read %s\n", options->scenario.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        scenario = Scenario::Parse(text.str(), options->scenario.string(), error);
        if (!scenario) {
            std::fprintf(stderr, "wagwell-headless: %s\n", error.c_str());
            return 2;
        }
    }

    Engine engine({.deterministic = true, .headless = true});
    EventLog log(engine, stdout);
    ScriptedInput input;
    engine.Service<InputSystem>().SetSource(&input);
    Boot(engine, *options);
    ScenarioRunner runner(engine, input);
    runner.SetLocator([&engine](std::string_view name) { return engine.Service<Screen>().Locate(name); });
    bool ok = true;
    if (scenario) ok = runner.Run(*scenario);
    int frames = options->frames >= 0 ? options->frames : (scenario ? 0 : 600);
    runner.RunFrames(frames);
    return ok ? 0 : 1;
}
