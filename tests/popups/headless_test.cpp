// The popups the home room raises by itself, played through the headless runner where consent rules
// apply and no video loads: each opens over home, answers as its buttons say, and hands the screen
// back. (The question and rating popups are played in-process: message_popup_test, home_rating_test.)
#include "engine/core/Events.h"
#include "tests/apps/AppTestSupport.h"

#include <gtest/gtest.h>
#include <sstream>

using wag::Json;

TEST(HeadlessPopups, TheHomeRoomsPopupsOpenAndHandHomeBack) {
    apptest::Scratch scratch;
    const auto run = apptest::Headless("--scenario " WAGWELL_TEST_DATA_DIR
                                       "/home_popups.scenario --ads-region eu --ads-fill 0 --data " +
                                           scratch.Arg("data"),
                                       "WAGWELL_NO_URL_OPEN=1 SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> seen;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        auto j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) continue; // stderr shares the pipe
        const std::string kind = j["kind"];
        if (kind == "error") ADD_FAILURE() << line;
        if (kind == "screen" && (j["event"] == "shown" || j["event"] == "hidden"))
            seen.push_back(j["scene"].get<std::string>() + ":" + j["event"].get<std::string>());
        else if (kind == "log" && j["text"].get<std::string>().rfind("Home: the question", 0) == 0)
            seen.push_back(j["text"]);
        else if (kind == "store_saved" && j["keys"] == 2)
            seen.push_back("consent saved");
        else if (kind == "url_opened")
            seen.push_back("url " + j["url"].get<std::string>());
        else if (kind == "log" && j["text"] == "done")
            seen.push_back("done");
    }
    const std::vector<std::string> expected = {
        "Home:shown", "AskingPopup:shown", "PrivacySetting:shown", "consent saved", "Home:hidden",
        "Home:shown", "Popup:shown",       "Popup:hidden",         "done",
    };
    EXPECT_EQ(seen, expected) << run.output;
}
