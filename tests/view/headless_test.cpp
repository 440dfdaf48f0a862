// The headless runner, driven by a script of taps and back presses thrown at every transition:
// the log it prints must show each screen change served once, and a last screen that answers.
#include "engine/core/Events.h"
#include "tests/apps/AppTestSupport.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using wag::Json;

namespace {
std::string RunHeadless(const std::string& args) {
    return apptest::Headless(args).output;
}
} // namespace

TEST(HeadlessScreens, InputDuringEveryTransitionEndsOnAScreenThatAnswers) {
    const auto dir = std::filesystem::temp_directory_path() / "wagwell-view-overlap";
    std::filesystem::remove_all(dir);
    const std::string log =
        RunHeadless("--scenario " WAGWELL_TEST_DATA_DIR "/overlap.scenario --data " + dir.string());
    std::vector<std::string> screens;
    bool done = false;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        auto j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) continue; // stderr shares the pipe
        EXPECT_NE(j["kind"], "error") << line;
        if (j["kind"] == "screen")
            screens.push_back(j["scene"].get<std::string>() + ":" + j["event"].get<std::string>());
        if (j["kind"] == "log" && j["text"] == "done") done = true;
    }
    EXPECT_TRUE(done) << "the script stopped early\n" << log;
    // Back on Home keeps Home; what lands during a show, hide or fade is taken by the shield, so
    // each button opens its screen once; the last screen opens the settings and closes them again.
    // The start panel fades out before the level's load begins: a back press then reaches Home.
    const std::vector<std::string> expected = {
        "Home:active",     "Home:shown",    "Home:back",       "Home:back",      "Settings:active",
        "Settings:shown",  "Settings:back", "Settings:hidden", "Home:refocus",   "Home:back",
        "Home:hidden",     "Game:active",   "Game:shown",      "Game:back",      "Game:hidden",
        "Home:active",     "Home:shown",    "Settings:active", "Settings:shown", "Settings:back",
        "Settings:hidden", "Home:refocus",
    };
    EXPECT_EQ(screens, expected) << log;
    std::filesystem::remove_all(dir);
}
