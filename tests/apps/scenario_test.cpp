/*
 * Checks the scenario language and its runner at three levels: text parsed on its own, steps
 * played inside an engine in this process, and the headless app run as a process. In the middle
 * group Scenario::Parse turns text into steps, the runner plays them through a ScriptedInput that
 * is the input system's source, and the results are read from the input events, the frame count,
 * the device facts and the error log. Commands that name an object find its place through a
 * locator the test adds to the Screen service.
 */
#include "apps/common/Scenario.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "tests/apps/AppTestSupport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using namespace wag;

namespace {
// Drops the exit code, so callers judge a run by its text. With no --events flag the JSON lines
// come out in that text, mixed with whatever went to stderr.
std::string RunHeadless(const std::string& args) {
    return apptest::Headless(args).output;
}
} // namespace

// Runs the app twice and compares the whole output. Each run has its own data folder, since a
// saved game left by the first would give the second a different start.
TEST(Scenario, SameScenarioTwiceGivesByteIdenticalLogs) {
    auto dir = std::filesystem::temp_directory_path() / "wagwell-scenario-test";
    std::filesystem::remove_all(dir);
    const std::string args = "--scenario " WAGWELL_TEST_DATA_DIR "/taps.scenario --data ";
    std::string first = RunHeadless(args + (dir / "a").string());
    std::string second = RunHeadless(args + (dir / "b").string());
    EXPECT_EQ(first, second);
    // Two runs that failed alike would also be equal, so the log must show that the scene loaded
    // and that the scenario's "done" was logged.
    EXPECT_NE(first.find(R"("kind":"scene_loaded","scene":"Main")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("kind":"log","text":"done")"), std::string::npos) << first;
    std::filesystem::remove_all(dir);
}

// Parse alone turns these down, without an engine or a frame run. The error starts with the label
// given to Parse and the line number, so "jump 3" on the second line of "t" is reported at t:2.
TEST(Scenario, BadLinesAreReportedWithTheirNumber) {
    // The limits of the two clock commands agree: 3650 days are 5256000 minutes, so 3651 days and
    // 5256001 minutes are both refused. A coordinate must also fit a float, which 1e39 does not.
    const std::pair<const char*, const char*> cases[] = {
        {"frames 2\njump 3", "t:2: unknown command \"jump\""},
        {"tap 10", "t:1: tap needs x y or @ObjectName"},
        {"wait", "t:1: wait needs seconds"},
        {"drag 1 2 3", "t:1: drag needs"},
        // Every duration and count is bounded, so no line can hang a run or fill memory.
        {"frames 36001", "t:1: frames needs a count, at most 36000"},
        {"frames -1", "t:1: frames needs a count"},
        {"wait 600.5", "t:1: wait needs seconds, at most 600"},
        {"hold nan", "t:1: hold needs seconds"},
        {"glide 1 2 601", "t:1: glide needs"},
        {"drag 1 2 3 4 601", "t:1: drag: the last number is the time, at most 600 s"},
        {"drag @A", "t:1: drag needs 2 to 32 points"},
        {"drag @A @B @C @D @E @F @G @H @I @J @K @L @M @N @O @P @Q @R @S @T @U @V @W @X @Y @Z @a @b @c @d @e "
         "@f @g",
         "t:1: drag needs 2 to 32 points"},
        {"drag 1 @B", "t:1: drag needs points"},
        {"wait-for active @A timeout 0", "t:1: timeout needs seconds, at most 600"},
        {"wait-for active @A timeout 601", "t:1: timeout needs seconds, at most 600"},
        {"wait-for event x a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9", "t:1: wait-for event takes at most 8"},
        {"wait-for event x novalue",
         "t:1: wait-for event takes at most 8 FIELD=VALUE words, got \"novalue\""},
        {"wait-for active Start", "t:1: wait-for active needs an @Ref"},
        {"wait-for shown @A", "t:1: wait-for needs event KIND"},
        {"wait-for", "t:1: wait-for needs"},
        {"advance-days 3651", "t:1: advance-days needs a whole number, at most 3650 either way"},
        {"advance-minutes 1.5", "t:1: advance-minutes needs a whole number"},
        {"memory-mb 0", "t:1: memory-mb needs megabytes, 1 to 1048576"},
        {"screen 8x8", "t:1: screen needs WIDTHxHEIGHT"},
        {"screen 640x1136 0", "t:1: screen needs WIDTHxHEIGHT"},
        {"utc-offset +25:00", "t:1: utc-offset needs +HH:MM"},
        {"date 2026-02-30T09:00:00", "t:1: date needs yyyy-MM-ddTHH:mm:ss"},
        {"date 2026-05-01 09:00:00", "t:1: date needs"},
        {"language 42", "t:1: language needs a code"},
        // Object queries.
        {"tap @", "t:1: \"@\" needs a name after @"},
        {"tap @A[near=1]", "t:1: \"@A[near=1]\": near needs X,Y"},
        {"tap @A[-1]", "t:1: \"@A[-1]\": an index counts from 0 to 9999"},
        {"tap @A[tag=B", "t:1: \"@A[tag=B\": qualifiers are"},
        {"tap @\"Two words", "t:1: a quote is not closed"},
        {"tap @A @B", "t:1: tap needs x y or @ObjectName"},
        // Each command's limits, NaN and infinity included: a run once stored two steps a frame for
        // "drag ... 1000000", overflowed on "drag ... 1e9" and waited forever on "wait 1e308".
        {"frames inf", "t:1: frames needs a count"},
        {"frames nan", "t:1: frames needs a count"},
        {"frames 1e3", "t:1: frames needs a count"},
        {"frames 99999999999", "t:1: frames needs a count"},
        {"wait 1e308", "t:1: wait needs seconds, at most 600"},
        {"wait inf", "t:1: wait needs seconds, at most 600"},
        {"wait -0.5", "t:1: wait needs seconds"},
        {"hold -inf", "t:1: hold needs seconds"},
        {"press nan 1", "t:1: press needs x y"},
        {"move 1 inf", "t:1: move needs x y"},
        {"tap 1e39 0", "t:1: tap needs x y"},
        {"glide 1 2 inf", "t:1: glide needs"},
        {"glide 1 2 nan", "t:1: glide needs"},
        {"glide 1 2 -1", "t:1: glide needs"},
        {"glide inf 2", "t:1: glide needs"},
        {"drag 0 0 100 100 1000000", "t:1: drag: the last number is the time, at most 600 s"},
        {"drag 0 0 100 100 1e9", "t:1: drag: the last number is the time"},
        {"drag 0 0 1 1 inf", "t:1: drag: the last number is the time"},
        {"drag 0 0 1 1 nan", "t:1: drag: the last number is the time"},
        {"drag 0 0 1 1 -1", "t:1: drag: the last number is the time"},
        {"drag 0 0 nan 1", "t:1: drag needs points"},
        {"release 1", "t:1: release takes x y or @ObjectName"},
        {"release inf 1", "t:1: release takes"},
        {"release 1 2 3", "t:1: release takes"},
        {"back 2", "t:1: back takes nothing after it"},
        {"wait-for active @A timeout inf", "t:1: timeout needs seconds, at most 600"},
        {"wait-for active @A timeout nan", "t:1: timeout needs seconds"},
        {"wait-for active @A timeout -1", "t:1: timeout needs seconds"},
        {"wait-for event x timeout 1e308", "t:1: timeout needs seconds"},
        {"load", "t:1: load needs a scene name"},
        {"seed", "t:1: seed needs a number"},
        {"seed 1.5", "t:1: seed needs a number"},
        {"seed nan", "t:1: seed needs a number"},
        {"seed 99999999999999999999", "t:1: seed needs a number"},
        {"advance-days -3651", "t:1: advance-days needs a whole number, at most 3650 either way"},
        {"advance-days -9223372036854775808", "t:1: advance-days needs a whole number"},
        {"advance-days inf", "t:1: advance-days needs a whole number"},
        {"advance-minutes 5256001", "t:1: advance-minutes needs a whole number, at most 5256000 either way"},
        {"advance-minutes -9223372036854775808", "t:1: advance-minutes needs a whole number"},
        {"advance-minutes 9223372036854775807", "t:1: advance-minutes needs a whole number"},
        {"memory-mb 1048577", "t:1: memory-mb needs megabytes, 1 to 1048576"},
        {"memory-mb -1", "t:1: memory-mb needs megabytes"},
        {"memory-mb nan", "t:1: memory-mb needs megabytes"},
        {"screen 16385x16", "t:1: screen needs WIDTHxHEIGHT"},
        {"screen infxinf", "t:1: screen needs WIDTHxHEIGHT"},
        {"screen 640x1136 2001", "t:1: screen needs WIDTHxHEIGHT"},
        {"screen 640x1136 inf", "t:1: screen needs WIDTHxHEIGHT"},
        {"screen 640x1136 nan", "t:1: screen needs WIDTHxHEIGHT"},
        {"screen 640x1136 160 2", "t:1: screen needs WIDTHxHEIGHT"},
        {"utc-offset +24:01", "t:1: utc-offset needs +HH:MM"},
        {"utc-offset nan", "t:1: utc-offset needs +HH:MM"},
        {"tap @A[10000]", "t:1: \"@A[10000]\": an index counts from 0 to 9999"},
        {"tap @A[nan]", "t:1: \"@A[nan]\": an index counts"},
        {"tap @A[near=nan,0]", "t:1: \"@A[near=nan,0]\": near needs X,Y"},
        {"tap @A[near=0,inf]", "t:1: \"@A[near=0,inf]\": near needs X,Y"},
    };
    for (auto [text, expect] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Scenario::Parse(text, "t", error));
        EXPECT_NE(error.find(expect), std::string::npos) << error;
    }
}

// The other side of the table above: values right at a bound must parse and reach their step. A
// glide's time becomes frames at 60 a second, so 600 s is 36000 frames. Both clock commands end up
// as seconds: 3650 days and 5256000 minutes are each 315360000.
TEST(Scenario, LinesAtTheirLimitsAreTakenAsWritten) {
    struct Case {
        const char* text;
        ScenarioStep::Kind kind; // of the step that carries the value
        // Fields a command does not set are expected at 0; the glide step of a drag, for one,
        // carries its frames but no seconds.
        int frames = 0;
        double seconds = 0;
        long long number = 0;
    };
    const Case cases[] = {
        {"frames 36000", ScenarioStep::Frames, 36000},
        {"frames 0", ScenarioStep::Frames, 0},
        {"wait 600", ScenarioStep::Wait, 0, 600},
        {"hold 0", ScenarioStep::Wait, 0, 0},
        {"glide 1 2 600", ScenarioStep::Glide, 36000, 600},
        {"glide -1e38 1e38 0", ScenarioStep::Glide, 1, 0}, // at least one frame
        {"drag 0 0 1 1 600", ScenarioStep::Glide, 36000},
        {"wait-for active @A timeout 600", ScenarioStep::WaitFor, 0, 600},
        {"advance-days -3650", ScenarioStep::AdvanceClock, 0, 0, -3650LL * 86400},
        {"advance-days 3650", ScenarioStep::AdvanceClock, 0, 0, 3650LL * 86400},
        {"advance-minutes -5256000", ScenarioStep::AdvanceClock, 0, 0, -5256000LL * 60},
        {"memory-mb 1048576", ScenarioStep::Memory, 0, 0, 1048576},
        {"memory-mb 1", ScenarioStep::Memory, 0, 0, 1},
        {"seed -9223372036854775808", ScenarioStep::Seed, 0, 0, INT64_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto sc = Scenario::Parse(c.text, "t", error);
        ASSERT_TRUE(sc) << error;
        // One command can become several steps, so the first of the wanted kind is looked up
        // instead of taking step 0.
        const auto step = std::find_if(sc->steps.begin(), sc->steps.end(),
                                       [&](const ScenarioStep& s) { return s.kind == c.kind; });
        ASSERT_NE(step, sc->steps.end());
        EXPECT_EQ(step->frames, c.frames);
        EXPECT_EQ(step->seconds, c.seconds);
        EXPECT_EQ(step->number, c.number);
    }
    // The edges of the sizes and queries.
    std::string error;
    for (const char* text :
         {"screen 16384x16 2000", "screen 16x16384 1", "tap @A[9999]", "back", "tap 1e38 -1e38"})
        EXPECT_TRUE(Scenario::Parse(text, "t", error)) << text << ": " << error;
}

// Checks how commands spread over frames, with events noted as frame:kind, where 0 is a press, 2 a
// release and 3 back. The first tap takes frames 1 and 2, back takes 3, and the tap on Start takes
// 4 and 5. A press and its release in the same frame would fail here.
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
    e.CreateObject("Start");
    // Places Start at (1, 2) and leaves other objects without a place; a tap on a name is turned
    // into a point through such locators.
    e.Service<Screen>().locators.push_back([](const SceneObject& o) -> std::optional<glm::vec2> {
        if (o.Name() == "Start") return glm::vec2(1, 2);
        return std::nullopt;
    });
    EXPECT_TRUE(runner.Run(*sc));
    EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "2:2", "3:3", "4:0", "5:2"}));
    EXPECT_EQ(sys.PointerPosition(), glm::vec2(1, 2));

    // An unknown name is no parse error, as objects exist only in a running engine; the run fails
    // and logs the name.
    auto missing = Scenario::Parse("tap @Nobody", "t", error);
    LogCapture log;
    EXPECT_FALSE(runner.Run(*missing));
    EXPECT_TRUE(log.HasError("Nobody"));
}

// Follows the player from Home to Settings and back, into the game and home again, by the order of
// the screen events. Opening Settings does not hide Home, which gets refocus when Settings closes;
// going to the game does hide it, and the way back starts again with active.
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
        // An error event anywhere in the run fails the test, even if the screens come in the right
        // order.
        EXPECT_NE(j["kind"], "error") << line;
    }
    const std::vector<std::string> expected = {
        "Home:active", "Home:shown",  "Settings:active", "Settings:shown", "Settings:hidden", "Home:refocus",
        "Home:hidden", "Game:active", "Game:shown",      "Game:hidden",    "Home:active",     "Home:shown",
    };
    EXPECT_EQ(screens, expected) << log;
    // The player record made on the first start is read back on the next one.
    std::string second = RunHeadless("--frames 30 --data " + dir.string());
    EXPECT_EQ(second.find(R"("kind":"store_saved")"), std::string::npos)
        << "no new player on the second start";
    std::filesystem::remove_all(dir);
}

namespace {

// Does what a test asks on given frames, so waits have something to wait for.
class Stage : public Component {
public:
    // May be empty, and then nothing happens. The number is the engine's frame count, 1 on the
    // first frame run.
    std::function<void(uint64_t frame)> onFrame;

protected:
    void OnFrame() override {
        if (onFrame) onFrame(GetEngine().GetClock().frame);
    }
};

// An engine whose screen places each object at its position's x and y (z < 0: off screen), with
// every input journaled as "frame:kind@x,y".
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& sys = e.Service<InputSystem>();
        sys.SetSource(&input);
        sys.onEvent = [this](const InputEvent& ev) {
            // Indexed by the event's kind, so the words must stay in the order of its values.
            static const char* KINDS[] = {"press", "move", "release", "back"};
            char text[96];
            // %g writes whole coordinates without a decimal point, giving texts like
            // "1:press@100,100".
            std::snprintf(text, sizeof text, "%llu:%s@%g,%g",
                          static_cast<unsigned long long>(e.GetClock().frame), KINDS[ev.kind],
                          double(ev.position.x), double(ev.position.y));
            inputs.push_back(text);
        };
        e.Service<Screen>().locators.push_back([](const SceneObject& o) -> std::optional<glm::vec2> {
            // Read at the time of asking, so an object that moves is found at its new place.
            const glm::vec3 p = o.GetTransform().Position();
            if (p.z < 0) return std::nullopt;
            return glm::vec2(p);
        });
    }
    // Overrides are set through static calls and do not go away with the engine, so a later test
    // would still read them.
    void TearDown() override { Device::ClearOverrides(); }

    SceneObject* Put(const char* name, glm::vec3 at, const char* tag = "Untagged") {
        SceneObject* o = e.CreateObject(name);
        o->SetTag(tag);
        o->GetTransform().SetPosition(at);
        return o;
    }
    Stage& StageAt() { return *e.CreateObject("Stage")->AddComponent<Stage>(); }
    // Runs the text as a scenario labelled "t"; the error it logged, if any, lands in `error`.
    bool Run(const std::string& text) {
        // A text that does not parse fails the test here, apart from the run's own result, so
        // EXPECT_FALSE(Run(...)) can't pass quietly on a typing slip.
        std::string parseError;
        auto sc = Scenario::Parse(text, "t", parseError);
        EXPECT_TRUE(sc) << parseError;
        if (!sc) return false;
        LogCapture log;
        const bool ok = runner.Run(*sc);
        // The last error wins. A run that logs none leaves the text of an earlier one in place.
        for (const auto& entry : log.Entries())
            if (entry.level == LogLevel::Error) error = entry.text;
        return ok;
    }

    // Members are made in the order they are declared, and the runner is built from the engine and
    // the input, so it stays below both.
    Engine e{{.deterministic = true, .headless = true}};
    ScriptedInput input;
    ScenarioRunner runner{e, input};
    std::vector<std::string> inputs;
    std::string error;
};

// An index counts from 0 among the matching objects that are active and on screen, in the order
// they were made or, with near, by distance. From (320, 90) the slots lie about 22, 180 and 220
// away, so the one at x 300 comes first and the one at 500 second.
TEST_F(RunnerTest, QueriesPickOneOfSeveralObjectsOfTheSameName) {
    Put("Slot", {100, 100, 0}, "Gold");
    Put("Slot", {300, 100, 0});
    Put("Slot", {500, 100, 0}, "Gold");
    Put("Slot", {50, 50, 0})->SetActive(false); // searches skip it
    Put("Slot", {900, 900, -1});                // active, but not on screen
    Put("Big Slot", {700, 700, 0});
    struct Case {
        const char* query;
        std::optional<glm::vec2> at;
        const char* why = "";
    };
    // Four slots are active and three of them have a place on screen, so index 3 is one too many
    // and the message gives both counts.
    const Case cases[] = {
        {"@Slot", glm::vec2(100, 100)},
        {"@Slot[1]", glm::vec2(300, 100)},
        {"@Slot[2]", glm::vec2(500, 100)},
        {"@Slot[tag=Gold][1]", glm::vec2(500, 100)},
        {"@Slot[near=320,90]", glm::vec2(300, 100)},
        {"@Slot[near=320,90][1]", glm::vec2(500, 100)},
        {"@Slot[1][near=0,0]", glm::vec2(300, 100)},
        {"@*[tag=Gold][near=600,0]", glm::vec2(500, 100)},
        {"@\"Big Slot\"", glm::vec2(700, 700)},
        {"@Slot[3]", std::nullopt, "@Slot[3]: 4 active, 3 on screen"},
        {"@Slot[tag=Silver]", std::nullopt, "no active object matches @Slot[tag=Silver]"},
        {"@Nobody", std::nullopt, "no active object matches @Nobody"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        std::string parseError, why;
        auto sc = Scenario::Parse(std::string("move ") + c.query, "t", parseError);
        ASSERT_TRUE(sc) << parseError;
        EXPECT_EQ(runner.Resolve(*sc->steps[0].at->object, why), c.at);
        EXPECT_EQ(why, c.why);
    }
    // A pointer command with nothing to point at fails, naming the line.
    EXPECT_FALSE(Run("frames 1\ntap @Slot[7]"));
    EXPECT_EQ(error, "t:2: @Slot[7]: 4 active, 3 on screen");
}

// Each case starts a new engine whose Stage acts on set frames, and states the frame on which the
// run must end. A timeout counts 60 frames a second from where the wait begins: 0.25 s after one
// frame is 15 more, so 16. With no timeout given a wait lasts 10 s, so 600.
TEST_F(RunnerTest, WaitForEndsOnTheFrameItsConditionHoldsOrFailsNamingTheLine) {
    SceneManager::RegisterBuilder("Yard", [](Scene&) {});
    struct Case {
        const char* text;
        bool ok;
        uint64_t frame; // where the run ends
        const char* error = "";
    };
    // Switching the object off on frame 8 makes it gone but leaves it existing, so after frame 9
    // both waits hold at once. The scene asked for on frame 20 is there on 21.
    const Case cases[] = {
        {"wait-for exists @Late", true, 5},
        {"wait-for active @Late", true, 5},
        {"frames 6\nwait-for exists @Late", true, 6}, // holds already: no frame run
        {"frames 6\nwait-for gone @Late", true, 8},
        {"frames 9\nwait-for exists @Late", true, 9}, // switched off, still there
        {"frames 9\nwait-for gone @Late", true, 9},
        {"wait-for scene Yard", true, 21},
        {"wait-for event ping", true, 10},
        {"wait-for event ping n=2", true, 12},
        {"wait-for event ping n=2 who=cat", true, 12},
        // One event is taken once: the second wait needs the second ping.
        {"wait-for event ping\nwait-for event ping", true, 12},
        // An event raised during the previous line counts; one raised before it does not.
        {"frames 11\nwait-for event ping n=1 timeout 0.1", true, 11},
        {"frames 11\nframes 1\nwait-for event ping n=1 timeout 0.1", false, 18,
         "t:3: timed out after 0.1 s waiting for event ping n=1"},
        {"wait-for event ping who=dog timeout 0.5", false, 30,
         "t:1: timed out after 0.5 s waiting for event ping who=dog"},
        {"frames 1\nwait-for exists @Late[1] timeout 0.25", false, 16,
         "t:2: timed out after 0.25 s waiting for exists @Late[1]"},
        {"wait-for active @Nobody", false, 600, "t:1: timed out after 10 s waiting for active @Nobody"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Frame numbers in the cases count from a new engine, so the fixture's own, shared by the
        // whole loop, won't do.
        Engine engine({.deterministic = true, .headless = true});
        ScriptedInput in;
        engine.Service<InputSystem>().SetSource(&in);
        ScenarioRunner r(engine, in);
        // Kept outside the callback, since frame 8 needs the object made on frame 5.
        Ref<SceneObject> late;
        engine.CreateObject("Stage")->AddComponent<Stage>()->onFrame = [&](uint64_t frame) {
            if (frame == 5) late = engine.CreateObject("Late");
            if (frame == 8) late->SetActive(false);
            if (frame == 10) Events::Emit("ping", {{"n", 1}});
            if (frame == 12) Events::Emit("ping", {{"n", 2}, {"who", "cat"}});
            if (frame == 20) SceneManager::Of(engine).Load("Yard", LoadMode::Additive);
        };
        std::string parseError;
        auto sc = Scenario::Parse(c.text, "t", parseError);
        ASSERT_TRUE(sc) << parseError;
        LogCapture log;
        EXPECT_EQ(r.Run(*sc), c.ok);
        EXPECT_EQ(engine.GetClock().frame, c.frame);
        if (c.ok)
            EXPECT_FALSE(log.HasError());
        else
            EXPECT_TRUE(log.HasError(c.error));
    }
}

TEST_F(RunnerTest, WaitForKeepsABoundedNumberOfEvents) {
    // A burst larger than the buffer in one frame: the oldest are let go, the newest still match.
    StageAt().onFrame = [](uint64_t frame) {
        // One burst for each of the two runs below: the first run ends on frame 1, as its event is
        // already there, and the second plays frame 2. The loop sends one event more than the
        // buffer keeps, n from 0 up to MAX_KEPT_EVENTS, so the one with n 0 is pushed out.
        if (frame <= 2)
            for (size_t i = 0; i <= ScenarioLimits::MAX_KEPT_EVENTS; ++i)
                Events::Emit("burst", {{"n", i}});
    };
    ASSERT_TRUE(Run("frames 1\nwait-for event burst n=4096 timeout 0.02"));
    EXPECT_FALSE(Run("frames 1\nwait-for event burst n=0 timeout 0.02"));
    EXPECT_EQ(error, "t:2: timed out after 0.02 s waiting for event burst n=0");
}

TEST_F(RunnerTest, DragPressesGlidesThroughEachPointAndReleasesAtTheLast) {
    Put("A", {100, 100, 0});
    SceneObject* b = Put("B", {200, 100, 0});
    // B moves on the first frame: the leg to it begins after that, and reads where it is then.
    StageAt().onFrame = [&](uint64_t frame) {
        if (frame == 1) b->GetTransform().SetPosition({200, 400, 0});
    };
    // At 60 frames a second 0.05 s is three frames, shared by the legs between four points.
    ASSERT_TRUE(Run("drag @A 200 100 @B 20 40 0.05")); // three legs of a frame each
    const std::vector<std::string> expected = {
        "1:press@100,100", "2:move@200,100", "3:move@200,400", "4:move@20,40",
        "5:release@20,40", // a frame held at the end, then up
    };
    EXPECT_EQ(inputs, expected);
    EXPECT_EQ(e.GetClock().frame, 5u);

    // A glide steps evenly; a release at an object moves there and lets go in the same frame.
    inputs.clear();
    // The frame count goes on from 5. The glide covers 30 units each way in three frames, 10 in
    // each, reaching (40, 40) on frame 10; A lies at (100, 100), so the release adds one move
    // there.
    ASSERT_TRUE(Run("press 10 10\nframes 1\nglide 40 40 0.05\nrelease @A"));
    const std::vector<std::string> held = {"6:press@10,10", "8:move@20,20",    "9:move@30,30",
                                           "10:move@40,40", "10:move@100,100", "10:release@100,100"};
    EXPECT_EQ(inputs, held);
}

// Runs each device command and checks it twice: through the Device and Screen values a game would
// read, and in the device_changed event it raises.
TEST_F(RunnerTest, DeviceCommandsSetTheFactsTheGameReads) {
    std::vector<Json> changes;
    // The listener holds a reference to changes, so it has to be removed before the test ends.
    const int id = Events::AddListener([&](std::string_view kind, const Json& f) {
        if (kind == "device_changed") changes.push_back(f);
    });
    struct Case {
        const char* text;
        std::function<bool()> holds;
        Json lastChange;
    };
    // Offsets are kept in minutes, so -05:30 is -330. In the last case 150 frames add 2.5 s and
    // the command 90 minutes, giving 10:30:02.5, of which the text shows whole seconds.
    const Case cases[] = {
        {"language pt_BR", [] { return Device::SystemLanguage() == "Portuguese"; }, {{"language", "pt_BR"}}},
        {"memory-mb 1024", [] { return Device::SystemMemoryMB() == 1024; }, {{"memory_mb", 1024}}},
        {"utc-offset -05:30",
         [] { return Device::UtcOffsetMinutes({}) == -330; },
         {{"utc_offset", "-05:30"}}},
        {"screen 1080x1920 420",
         [this] { return Device::ScreenWidth() == 1080 && e.Service<Screen>().dpi == 420.0f; },
         {{"screen", "1080x1920"}, {"dpi", 420.0}}},
        {"date 2026-05-01T09:00:00Z",
         [] { return Device::DateText(Device::Now()) == "2026-05-01T09:00:00Z"; },
         {{"date", "2026-05-01T09:00:00Z"}}},
        // Local time is read through the device's zone.
        {"utc-offset +02:00\ndate 2026-05-01T09:00:00",
         [] { return Device::DateText(Device::Now()) == "2026-05-01T07:00:00Z"; },
         {{"date", "2026-05-01T07:00:00Z"}}},
        {"date 2026-05-01T09:00:00Z\nadvance-days -2",
         [] { return Device::DateText(Device::Now()) == "2026-04-29T09:00:00Z"; },
         {{"date", "2026-04-29T09:00:00Z"}}},
        // The clock runs on the engine's frames from the moment it was set.
        {"date 2026-05-01T09:00:00Z\nframes 150\nadvance-minutes 90",
         [] { return Device::DateText(Device::Now()) == "2026-05-01T10:30:02Z"; },
         {{"date", "2026-05-01T10:30:02Z"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied so that a command that raises nothing is noticed, not hidden by the event of the
        // case before.
        changes.clear();
        ASSERT_TRUE(Run(c.text));
        EXPECT_TRUE(c.holds());
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), c.lastChange);
        // The cases share one engine; an offset or date left set would carry into the next.
        Device::ClearOverrides();
    }
    Events::RemoveListener(id);
}

} // namespace
