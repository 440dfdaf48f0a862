// Muting is kept by the saved game: played through the headless runner as two runs on one data
// folder, the second run's music starts silent.
#include "engine/core/Events.h"
#include "tests/apps/AppTestSupport.h"

#include <gtest/gtest.h>
#include <sstream>

using wag::Json;

namespace {

struct Played {
    std::vector<double> volumes; // of every sound started, in order
    std::vector<std::string> errors;
    bool done = false;
};

Played Play(const std::string& scenario, const std::string& data) {
    const auto result =
        apptest::Headless("--scenario " WAGWELL_TEST_DATA_DIR "/" + scenario + " --data " + data,
                          "WAGWELL_NO_URL_OPEN=1 SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    Played run;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        auto j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) continue; // stderr shares the pipe
        if (j["kind"] == "error") run.errors.push_back(line);
        if (j["kind"] == "sound_played") run.volumes.push_back(j["volume"].get<double>());
        if (j["kind"] == "log" && j["text"] == "done") run.done = true;
    }
    return run;
}

TEST(HeadlessSettings, MutedStaysMutedInTheNextRun) {
    apptest::Scratch scratch;
    const Played first = Play("mute.scenario", scratch.Arg("data"));
    ASSERT_TRUE(first.done);
    EXPECT_EQ(first.errors, std::vector<std::string>{});
    ASSERT_FALSE(first.volumes.empty());
    EXPECT_GT(first.volumes.front(), 0) << "the music was heard before muting";

    const Played second = Play("start.scenario", scratch.Arg("data"));
    ASSERT_TRUE(second.done);
    ASSERT_FALSE(second.volumes.empty()) << "no music started";
    for (double v : second.volumes)
        EXPECT_EQ(v, 0);
}

} // namespace
