#include "apps/common/Scenario.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using namespace wag;

namespace {
std::string RunHeadless(const std::string& args) {
    std::string cmd = std::string(WAGWELL_HEADLESS_BIN) + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get()))
        out.append(buf.data(), n);
    return out;
}
} // namespace

TEST(Scenario, SameScenarioTwiceGivesByteIdenticalLogs) {
    auto dir = std::filesystem::temp_directory_path() / "wagwell-scenario-test";
    std::filesystem::remove_all(dir);
    const std::string args = "--scenario " WAGWELL_TEST_DATA_DIR "/taps.scenario --data ";
    std::string first = RunHeadless(args + (dir / "a").string());
    std::string second = RunHeadless(args + (dir / "b").string());
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find(R"("kind":"scene loaded","scene":"Main")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("kind":"log","text":"done")"), std::string::npos) << first;
    std::filesystem::remove_all(dir);
}

TEST(Scenario, BadLinesAreReportedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 2\njump 3", "t:2: unknown command \"jump\""},
        {"tap 10", "t:1: tap needs x y or @ObjectName"},
        {"wait", "t:1: wait needs seconds"},
        {"drag 1 2 3", "t:1: drag needs"},
    };
    for (auto [text, expect] : cases) {
        std::string error;
        EXPECT_FALSE(Scenario::Parse(text, "t", error));
        EXPECT_NE(error.find(expect), std::string::npos) << error;
    }
}

TEST(Scenario, TapPressesThenReleasesOnLaterFrames) {
    Engine e({.deterministic = true, .headless = true});
    ScriptedInput input;
    auto& sys = e.Service<InputSystem>();
    sys.SetSource(&input);
    std::vector<std::string> seen;
    sys.onEvent = [&](const InputEvent& ev) {
        seen.push_back(std::to_string(e.GetClock().frame) + ":" + std::to_string(int(ev.kind)));
    };
    std::string error;
    auto sc = Scenario::Parse("tap 5 6\nback\ntap @Start", "t", error);
    ASSERT_TRUE(sc);
    ScenarioRunner runner(e, input);
    runner.SetLocator([](std::string_view name) -> std::optional<glm::vec2> {
        if (name == "Start") return glm::vec2(1, 2);
        return std::nullopt;
    });
    EXPECT_TRUE(runner.Run(*sc));
    EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "2:2", "3:3", "4:0", "5:2"}));
    EXPECT_EQ(sys.PointerPosition(), glm::vec2(1, 2));

    auto missing = Scenario::Parse("tap @Nobody", "t", error);
    LogCapture log;
    EXPECT_FALSE(runner.Run(*missing));
    EXPECT_TRUE(log.HasError("Nobody"));
}

TEST(Scenario, PlayerTapsThroughTheScreensHeadless) {
    auto dir = std::filesystem::temp_directory_path() / "wagwell-screen-flow-test";
    std::filesystem::remove_all(dir);
    const std::string args =
        "--scenario " WAGWELL_TEST_DATA_DIR "/screen_flow.scenario --data " + dir.string();
    std::string log = RunHeadless(args);
    // The screen events, in order, from the JSON lines.
    std::vector<std::string> screens;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        auto j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) continue; // stderr shares the pipe
        if (j["kind"] == "screen")
            screens.push_back(j["scene"].get<std::string>() + ":" + j["event"].get<std::string>());
        EXPECT_NE(j["kind"], "error") << line;
    }
    const std::vector<std::string> expected = {
        "Home:active", "Home:shown",  "Settings:active", "Settings:shown", "Settings:hidden", "Home:refocus",
        "Home:hidden", "Game:active", "Game:shown",      "Game:hidden",    "Home:active",     "Home:shown",
    };
    EXPECT_EQ(screens, expected) << log;
    // The player record made on the first start is read back on the next one.
    std::string second = RunHeadless("--frames 30 --data " + dir.string());
    EXPECT_EQ(second.find(R"("kind":"store saved")"), std::string::npos)
        << "no new player on the second start";
    std::filesystem::remove_all(dir);
}
