// The headless game over several runs on one saved game: the retention events go out on the first
// home screen of the run that finds them due, once each, and land in the data folder's event log.
#include "engine/core/Events.h"
#include "game/services/analytics/AnalyticsTokens.h"
#include "tests/apps/AppTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using wag::Json;

namespace {

struct RunLog {
    std::vector<std::string> analytics; // "service:name" of each analytics_event
    std::vector<std::string> errors;
    bool home = false;
    std::string output;
};

RunLog Play(const apptest::Scratch& dir, const std::string& script) {
    // The three managers are placed at boot and still there on the home screen.
    apptest::WriteText(dir / "run.scenario", script + "wait-for scene Home\n"
                                                      "wait-for event screen scene=Home event=active\n"
                                                      "wait 1\n"
                                                      "wait-for exists @FacebookManager timeout 0.1\n"
                                                      "wait-for exists @AdjustManager timeout 0.1\n"
                                                      "wait-for exists @FirebaseManager timeout 0.1\n");
    RunLog run;
    const auto r = apptest::Headless("--scenario " + dir.Arg("run.scenario") + " --data " + dir.Arg("data"));
    run.output = r.output;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (j["kind"] == "analytics_event") {
            run.analytics.push_back(j["service"].get<std::string>() + ":" + j["name"].get<std::string>());
            if (j["service"] == "attribution") { // tokens only
                EXPECT_EQ(j["params"], Json::object()) << line;
                EXPECT_EQ(j["value"], nullptr) << line;
            }
        }
        if (j["kind"] == "error") run.errors.push_back(j["text"].get<std::string>());
        if (j["kind"] == "screen" && j["scene"] == "Home" && j["event"] == "active") run.home = true;
    }
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return run;
}

const std::string D3 = std::string("attribution:") + WAGWELL_ADJUST_D3_RETAINED;
const std::string D7 = std::string("attribution:") + WAGWELL_ADJUST_D7_RETAINED;

} // namespace

TEST(AnalyticsHeadless, RetentionEventsGoOnceOnTheFirstHomeScreenOfTheRunThatFindsThemDue) {
    apptest::Scratch dir;
    struct Step {
        const char* row;
        std::string script; // before the home screen opens
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {"first launch", "", {}},
        {"two days later", "advance-days 2\n", {}},
        {"three days and a minute later", "advance-days 3\nadvance-minutes 1\n", {D3}},
        {"the same day again", "date 2026-01-04T18:00:00Z\n", {}},
        {"a week and a day later", "advance-days 8\n", {D7}},
        {"a month later", "advance-days 30\n", {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        const RunLog run = Play(dir, s.script);
        EXPECT_TRUE(run.home) << run.output;
        // Once ads are up they start the app-events service, which reports the app's activation.
        EXPECT_NE(std::find(run.analytics.begin(), run.analytics.end(), "app_events:fb_mobile_activate_app"),
                  run.analytics.end())
            << run.output;
        std::vector<std::string> retention;
        for (const auto& a : run.analytics)
            if (a == D3 || a == D7) retention.push_back(a);
        EXPECT_EQ(retention, s.expected) << run.output;
        EXPECT_EQ(run.errors, std::vector<std::string>{}) << run.output;
    }
    // Both are in the player's event log, once each, in the order sent.
    std::vector<std::string> logged;
    std::istringstream file(apptest::ReadText(dir / "data" / "analytics_events.jsonl"));
    for (std::string line; std::getline(file, line);) {
        const Json j = Json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        const std::string name = j["service"].get<std::string>() + ":" + j["name"].get<std::string>();
        if (name == D3 || name == D7) logged.push_back(name);
    }
    EXPECT_EQ(logged, (std::vector<std::string>{D3, D7}));
}
