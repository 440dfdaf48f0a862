// The autoplayer as a process. It finishes levels 1 to 4 from the boot scene through the real home
// screen, answering the adverts, the rating question and the home screen's rewards and offers on
// the way, and it does so by pointer input alone: its recorded input, replayed without it, finishes
// the same levels to the same log. Taking the offers, it watches every video to its end and plays
// the special level offered after level 5. A level it cannot finish, or a home screen it cannot get
// through, ends the run with an error naming the level and the task, or the panel.
#include "engine/core/Events.h"
#include "engine/store/Store.h"
#include "tests/apps/AppTestSupport.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

using namespace apptest;
using wag::Json;

namespace {

std::vector<Json> Lines(const std::string& log) {
    std::vector<Json> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        auto j = Json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

std::vector<Json> OfKind(const std::vector<Json>& lines, const std::string& kind) {
    std::vector<Json> out;
    for (const Json& j : lines)
        if (j["kind"] == kind) out.push_back(j);
    return out;
}

// The tool slots a level lists, in order, from its template ("Level" or "SpecialLevel").
std::vector<int> SlotsOfLevel(int level, const std::string& folder = "Level") {
    const std::map<std::string, int> slots = {{"CHOPSTICKS", 13}, {"TONGS", 14}};
    const Json t = Json::parse(ReadText(std::string(WAGWELL_RESOURCES_DIR) + "/" + folder + "/Level " +
                                        std::to_string(level) + ".json"),
                               nullptr, false);
    std::vector<int> out;
    for (const Json& c : t.value("components", Json::array()))
        if (c.value("type", "") == "LevelExtend")
            for (const Json& s : c["toolList"]) {
                if (s.is_number())
                    out.push_back(s.get<int>());
                else if (slots.count(s.get<std::string>()))
                    out.push_back(slots.at(s.get<std::string>()));
                else
                    ADD_FAILURE() << "level " << level << " uses " << s << ": add its slot here";
            }
    return out;
}

// The frames of a session record in which the finger went down.
std::vector<int> PressFrames(const std::filesystem::path& record) {
    std::vector<int> out;
    std::istringstream lines(ReadText(record));
    int frame = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("f ", 0) == 0) frame = std::stoi(line.substr(2));
        if (line.rfind("press ", 0) == 0) out.push_back(frame);
    }
    return out;
}

// The home screen's taps, by the level played before them (0: the boot's home screen).
std::map<int, std::vector<std::string>> HomeSteps(const std::vector<Json>& lines) {
    std::map<int, std::vector<std::string>> out;
    for (const Json& e : OfKind(lines, "autoplay_home"))
        out[e["level"].get<int>()].push_back(e["step"]);
    return out;
}

std::string WithoutAutoplayLines(const std::string& log) {
    std::string out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"kind\":\"autoplay_") == std::string::npos) out += line + "\n";
    return out;
}

} // namespace

TEST(Autoplay, FinishesLevelsOneToFourThroughTheHomeScreenByPointerInputAlone) {
    Scratch dir;
    const Result r = Headless("--autoplay 1-4 --data " + dir.Arg("data") + " --events " +
                              dir.Arg("events.jsonl") + " --record " + dir.Arg("run.rec"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadText(dir / "events.jsonl");
    const std::vector<Json> lines = Lines(log);
    for (const Json& e : OfKind(lines, "error"))
        ADD_FAILURE() << e.dump();

    // Each level once, in order, each task of it in order with the tool the level lists.
    std::vector<int> levels;
    for (const Json& e : OfKind(lines, "autoplay_level")) {
        levels.push_back(e["level"]);
        EXPECT_GT(e["game_time"].get<double>(), 0) << e.dump();
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    std::map<int, std::vector<int>> tools;
    for (const Json& e : OfKind(lines, "autoplay_task")) {
        std::vector<int>& got = tools[e["level"].get<int>()];
        EXPECT_EQ(e["task"].get<int>(), int(got.size()) + 1) << e.dump();
        EXPECT_GT(e["game_time"].get<double>(), 0) << e.dump();
        got.push_back(e["tool"]);
    }
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(tools[level], SlotsOfLevel(level)) << "level " << level;
    // Between levels, the rewards of the table's rows: coins (a tip offered after level 3), a tool
    // offered after each, the upgrade panel after the tip, where the coins buy the first decoration.
    // Offers are passed by, and the run ends on the start panel after level 4.
    using Steps = std::vector<std::string>;
    EXPECT_EQ(HomeSteps(lines), (std::map<int, Steps>{
                                    {0, {"Start"}},
                                    {1, {"Next", "LoseTool", "Start"}},
                                    {2, {"Next", "LoseTool", "Start"}},
                                    {3, {"LoseTip", "LoseTool", "UpgradeDecor", "QuitUpgrade", "Start"}},
                                    {4, {"Next", "LoseTool"}},
                                }));
    EXPECT_TRUE(OfKind(lines, "autoplay_special").empty());
    int coins = 0;
    for (const Json& e : OfKind(lines, "coins"))
        coins += e["amount"].get<int>();
    // Every advert that came up was closed, and while it covered the screen the only press was the
    // one on its close button. The rating question after level 2 was answered.
    const std::vector<Json> shown = OfKind(lines, "ad_shown"), closed = OfKind(lines, "ad_closed");
    EXPECT_GE(shown.size(), 1u);
    ASSERT_EQ(closed.size(), shown.size());
    const std::vector<int> presses = PressFrames(dir / "run.rec");
    for (size_t k = 0; k < shown.size(); ++k) {
        const int from = shown[k]["frame"], to = closed[k]["frame"];
        EXPECT_EQ(std::count_if(presses.begin(), presses.end(), [&](int f) { return f >= from && f <= to; }),
                  1)
            << "presses while the advert shown at frame " << from << " covered the screen";
    }
    bool rated = false;
    for (const Json& e : OfKind(lines, "screen"))
        rated = rated || (e["scene"] == "RatingPopup" && e["event"] == "hidden");
    EXPECT_TRUE(rated);
    const Json saved = SavedRecord(dir / "data");
    EXPECT_EQ(saved["current_normal_level"], 5);
    EXPECT_EQ(saved["current_special_level"], 1);
    EXPECT_EQ(saved["unlocked_decors"], Json::array({1}));
    EXPECT_EQ(saved["money"], coins - 200); // the first decoration's price, paid in coins
    ASSERT_FALSE(OfKind(lines, "coins").empty());
    EXPECT_EQ(OfKind(lines, "coins").back()["total"], saved["money"]);

    // The recorded input alone, with no autoplayer, plays the same game.
    const Result replay = Headless("--replay " + dir.Arg("run.rec") + " --data " + dir.Arg("replayed") +
                                   " --events " + dir.Arg("r.jsonl"));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const std::string replayed = ReadText(dir / "r.jsonl");
    EXPECT_TRUE(replayed == WithoutAutoplayLines(log))
        << FirstDifference(replayed, WithoutAutoplayLines(log));
    EXPECT_EQ(SavedRecord(dir / "replayed")["current_normal_level"], 5);
}

TEST(Autoplay, TakingTheOffersWatchesEachVideoToItsEndAndPlaysTheSpecialLevel) {
    Scratch dir;
    const Result r = Headless("--autoplay 1-5 --autoplay-offers accept --data " + dir.Arg("data") +
                              " --events " + dir.Arg("events.jsonl"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Json> lines = Lines(ReadText(dir / "events.jsonl"));
    for (const Json& e : OfKind(lines, "error"))
        ADD_FAILURE() << e.dump();
    using Steps = std::vector<std::string>;
    std::map<int, Steps> steps = HomeSteps(lines);
    // After the special level the home screen may show the upgrade panel before the start panel.
    Steps& last = steps[5];
    if (last.size() > 2 && last.back() == "QuitUpgrade") last.pop_back();
    if (last.size() > 2 && last.back() == "UpgradeDecor") last.pop_back();
    EXPECT_EQ(steps, (std::map<int, Steps>{
                         {0, {"Start"}},
                         {1, {"Next", "GetTool", "ButtonBack", "Start"}},
                         {2, {"Next", "GetTool", "ButtonBack", "Start"}},
                         {3, {"GetTip", "GetTool", "ButtonBack", "UpgradeDecor", "QuitUpgrade", "Start"}},
                         {4, {"Next", "GetTool", "ButtonBack", "Start"}},
                         // Level 5's offer leads into special level 1; its coins are taken on its return.
                         {5, {"Next", "GetTool", "ButtonBack", "PlaySpecial", "Next"}},
                     }));
    // Every video asked for was watched to its end, and paid.
    int rewarded = 0;
    for (const Json& e : OfKind(lines, "ad_shown"))
        rewarded += e["format"] == "rewarded";
    EXPECT_EQ(rewarded, 7);
    const std::vector<Json> answers = OfKind(lines, "ad_answer");
    EXPECT_EQ(int(answers.size()), rewarded);
    for (const Json& a : answers)
        EXPECT_EQ(a["reward"], true) << a.dump();
    // The special level was played with its own tools, after level 5.
    const std::vector<Json> specials = OfKind(lines, "autoplay_special");
    ASSERT_EQ(specials.size(), 1u);
    EXPECT_EQ(specials[0]["special"], 1);
    EXPECT_EQ(specials[0]["level"], 5);
    std::vector<int> tools;
    for (const Json& e : OfKind(lines, "autoplay_task"))
        if (e.contains("special")) tools.push_back(e["tool"]);
    EXPECT_EQ(tools, SlotsOfLevel(1, "SpecialLevel"));
    const Json saved = SavedRecord(dir / "data");
    EXPECT_EQ(saved["current_normal_level"], 6);
    EXPECT_EQ(saved["current_special_level"], 2);
    // The tools the table offers after levels 1 to 5, each taken.
    for (int tool : {2, 3, 4, 5, 6}) {
        const auto& owned = saved["unlocked_tools"];
        EXPECT_NE(std::find(owned.begin(), owned.end(), tool), owned.end()) << "tool " << tool;
    }
}

TEST(Autoplay, AHomeScreenItCannotGetThroughEndsTheRunNamingThePanel) {
    // With no video to be had, the tool offer taken after level 1 can never be answered.
    Scratch dir;
    const Result r =
        Headless("--autoplay 1 --autoplay-offers accept --ads-fill 0 --autoplay-limit 60 --data " +
                 dir.Arg("data") + " --events " + dir.Arg("events.jsonl"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const char* failure = "autoplay: after level 1, the home screen stayed on the tool offer "
                          "(\"ReceiveToolUI\") for 60 s of game "
                          "time";
    EXPECT_NE(r.output.find(failure), std::string::npos) << r.output;
    const std::vector<Json> lines = Lines(ReadText(dir / "events.jsonl"));
    EXPECT_EQ(OfKind(lines, "autoplay_level").size(), 1u);
    // It kept asking, as a player would, and answered each "not ready" message.
    EXPECT_GE(OfKind(lines, "ad_not_ready").size(), 2u);
}

TEST(Autoplay, ALevelItCannotFinishEndsTheRunNamingLevelAndTask) {
    Scratch dir;
    struct Case {
        const char* args; // after the data folder
        const char* failure;
        std::vector<int> levelsDone;
        double failsAt = 0; // game seconds into the run: the limit, counted from the boot
    };
    // One saved game through all of them: level 1 is finished once, then the counter stays at 2.
    const Case cases[] = {
        {"--autoplay 1 --autoplay-strategy 13=Idle --autoplay-limit 20",
         "autoplay: level 1, task 1 of 2 (tool 13, Idle) was not finished within 20 s of game time",
         {},
         20},
        {"--autoplay 1 --autoplay-strategy 14=Idle --autoplay-limit 30",
         "autoplay: level 1, task 2 of 2 (tool 14, Idle) was not finished within 30 s of game time",
         {},
         30},
        {"--autoplay 1", nullptr, {1}},
        {"--autoplay 2 --autoplay-strategy 14=Idle --autoplay-limit 25",
         "autoplay: level 2, task 1 of 2 (tool 14, Idle) was not finished within 25 s of game time",
         {},
         25},
        {"--autoplay 1", "autoplay: the saved game is at level 2, past level 1", {}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string events = dir.Arg("events" + std::to_string(++run) + ".jsonl");
        const Result r = Headless("--data " + dir.Arg("data") + " --events " + events + " " + c.args);
        const std::vector<Json> lines = Lines(ReadText(events));
        std::vector<int> done;
        for (const Json& e : OfKind(lines, "autoplay_level"))
            done.push_back(e["level"]);
        EXPECT_EQ(done, c.levelsDone);
        if (!c.failure) {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.failure), std::string::npos) << r.output;
        const std::vector<Json> errors = OfKind(lines, "error");
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back()["text"].get<std::string>().find(c.failure), std::string::npos)
            << errors.back();
        if (c.failsAt > 0) {
            EXPECT_NEAR(errors.back()["time"].get<double>(), c.failsAt, 0.05) << errors.back();
        }
    }
}

TEST(Autoplay, WithoutADataFolderThePlayersOwnSavedGameIsNeverTouched) {
    Scratch dir;
    std::filesystem::create_directories(dir / "player");
    std::filesystem::create_directories(dir / "tmp");
    const Result r = Headless("--autoplay 1 --events " + dir.Arg("events.jsonl"),
                              "WAGWELL_DATA_DIR=" + dir.Arg("player") + " TMPDIR=" + dir.Arg("tmp"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(OfKind(Lines(ReadText(dir / "events.jsonl")), "autoplay_level").size(), 1u);
    // It played in a folder of its own, gone afterwards.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "player"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
}

TEST(Autoplay, TheWindowAppPlaysByItselfToo) {
    if (Shell("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "no xvfb-run";
    // A broken strategy ends the window's run as it ends the headless one: the autoplayer drives the
    // window's frames, and the level it could not finish is named.
    Scratch dir;
    // The GL driver and D-Bus libraries SDL loads keep memory of their own, so the window process
    // goes without leak checks, as in the other window tests.
    const Result r =
        Shell("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a "
              "-s '-screen 0 640x1136x24' " WAGWELL_WINDOW_BIN
              " --autoplay 1 --autoplay-strategy 13=Idle --autoplay-limit 4 --data " +
              dir.Arg("data"));
    // Not exactly 1: xvfb-run replaces the app's code when it fails to clean up after itself.
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: level 1, task 1 of 2 (tool 13, Idle) was not finished within 4 s"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(" fps, longest frame "), std::string::npos) << r.output;
}
