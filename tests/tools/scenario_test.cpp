// Day 1 through the headless game, as a scenario of pointer actions: what the player hears and feels
// while the two tools do their work, in order, and the way home at the end.
#include "tests/apps/AppTestSupport.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace {

TEST(ToolScenario, DayOneIsPlayedByPointerAlone) {
    apptest::Scratch dir;
    const auto run = apptest::Headless("--scenario " WAGWELL_TEST_DATA_DIR "/day1.scenario --data " +
                                       dir.Arg("data") + " --events " + dir.Arg("events.jsonl"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> heard;
    const std::string log = apptest::ReadText(dir / "events.jsonl");
    std::istringstream lines(log);
    bool inLevel = false;
    for (std::string line; std::getline(lines, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["kind"] == "screen" && e["event"] == "shown") inLevel = e["scene"] == "Game";
        if (!inLevel) continue;
        if (e["kind"] == "vibration") heard.push_back("vibrate");
        const std::string name = e.value("name", "");
        if (e["kind"] == "sound_played" &&
            (name == "Touch" || name == "pulled out worm" || name == "Liquid" || name == "sfx_bop_vecho"))
            heard.push_back(name);
    }
    const std::vector<std::string> worm = {"vibrate", "Touch", "vibrate", "pulled out worm", "Liquid"};
    const std::vector<std::string> tick = {"vibrate", "Touch", "pulled out worm", "vibrate", "sfx_bop_vecho"};
    std::vector<std::string> expected;
    for (const auto* part : {&worm, &worm, &tick, &tick})
        expected.insert(expected.end(), part->begin(), part->end());
    EXPECT_EQ(heard, expected);
    EXPECT_NE(log.find("Home: level 1 completed"), std::string::npos) << "back home with the level done";
}

} // namespace
