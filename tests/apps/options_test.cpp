// The command line in process: values at the very edge of each bound are still taken, as given.
#include "apps/common/AppOptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using wag::AppOptions;

namespace {

// Parses args as main would get them and gives back nothing, with the reason in error, when an
// option is refused. args is taken by value because the parser is handed pointers into its
// strings.
std::optional<AppOptions> Parse(std::vector<std::string> args, bool windowApp, std::string& error) {
    // The program name goes in first: argv[0] is not an option, and inserting later would move the
    // strings argv points to.
    args.insert(args.begin(), "app");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return wag::ParseAppOptions(int(argv.size()), argv.data(), windowApp, error);
}

} // namespace

// Pairs with the refusals in headless_test.cpp: 1000000 frames are taken here and 1000001 refused
// there. The largest seed, 18446744073709551615, is 2^64 - 1, so it needs all 64 bits.
TEST(AppOptions, ValuesAtTheirBoundsAreTaken) {
    struct Case {
        std::vector<std::string> args;
        bool windowApp;
        std::function<bool(const AppOptions&)> holds;
    };
    const Case cases[] = {
        {{"--frames", "0"}, false, [](const AppOptions& o) { return o.frames == 0; }},
        {{"--frames", "1000000"}, false, [](const AppOptions& o) { return o.frames == 1000000; }},
        {{"--width", "16", "--height", "16384"},
         true,
         [](const AppOptions& o) { return o.width == 16 && o.height == 16384; }},
        {{"--screenshot-frame", "1"}, true, [](const AppOptions& o) { return o.screenshotFrame == 1; }},
        {{"--screenshot-frame", "1000000"},
         true,
         [](const AppOptions& o) { return o.screenshotFrame == 1000000; }},
        // A data folder that does not exist yet is made at boot; the content folder and scenario exist.
        {{"--data", "/nonexistent/wagwell-data", "--resources", WAGWELL_RESOURCES_DIR, "--scenario",
          WAGWELL_TEST_DATA_DIR "/tour.scenario"},
         false,
         [](const AppOptions& o) {
             return o.dataDir == "/nonexistent/wagwell-data" && o.resources == WAGWELL_RESOURCES_DIR &&
                    o.scenario.filename() == "tour.scenario";
         }},
        {{"--seed", "18446744073709551615"}, false, [](const AppOptions& o) { return o.seed == UINT64_MAX; }},
    };
    for (const auto& c : cases) {
        // Uses the first option and its value as the label, so a case needs at least two words.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string error;
        const auto o = Parse(c.args, c.windowApp, error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(c.holds(*o));
    }
}
