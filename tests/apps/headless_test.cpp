// The apps as processes: pinned device facts on any host, the golden log, record and replay.
#include "AppTestSupport.h"
#include "engine/core/Events.h"
#include "engine/store/Store.h"

#include <cstdlib>
#include <regex>
#include <set>

using namespace apptest;
using wag::Json;

namespace {

// Hosts that disagree on everything a run could leak: zone (with odd offsets), language, locale.
const char* const HOSTS[] = {
    "TZ=Asia/Kathmandu LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8",
    "TZ=America/St_Johns LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES=pt_BR.UTF-8",
};

// Reads the log line by line and returns the first event of the given kind, or a null Json when
// there is none. Lines that don't parse come back as discarded rather than throwing, and are
// skipped.
Json FirstEvent(const std::string& log, const std::string& kind) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        auto j = Json::parse(line, nullptr, false);
        if (!j.is_discarded() && j["kind"] == kind) return j;
    }
    return Json();
}

} // namespace

// Plays the tour on each host in HOSTS and compares the event log with the committed one byte for
// byte, so a zone or language taken from the host shows up as a difference.
TEST(GoldenLog, TourMatchesTheCommittedLog) {
    const std::filesystem::path golden = WAGWELL_TEST_DATA_DIR "/tour.golden.jsonl";
    for (const char* host : HOSTS) {
        SCOPED_TRACE(host);
        Scratch dir;
        const Result r = Headless("--scenario " WAGWELL_TEST_DATA_DIR "/tour.scenario --data " +
                                      dir.Arg("data") + " --events " + dir.Arg("events.jsonl"),
                                  host);
        // Stops before an update can write the log of a failed run over the golden file.
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string log = ReadText(dir / "events.jsonl");
        // GTEST_SKIP returns from the test, so an update writes the log of the first host only and
        // compares nothing; a later run without the variable checks the other host against it.
        if (const char* update = std::getenv("WAGWELL_UPDATE_GOLDEN"); update && *update == '1') {
            WriteText(golden, log);
            GTEST_SKIP() << "wrote " << golden;
        }
        EXPECT_TRUE(log == ReadText(golden))
            << FirstDifference(log, ReadText(golden))
            << "\n(if the change is meant: WAGWELL_UPDATE_GOLDEN=1, see docs/scenarios.md)";
        // The new player's record was made after the scenario set the date, in the pinned zone.
        EXPECT_EQ(SavedRecord(dir / "data")["first_open_time"], "05/01/2026 09:00:00");
    }
}

// Runs each set of flags on both hosts and checks the facts in two places: the device_facts event,
// and the date the game itself stored for a new player. A flag left out must give the pinned
// value, not the host's.
TEST(Headless, DeviceFactsComeFromTheFlagsElseThePinnedOnes) {
    struct Case {
        const char* flags;
        Json facts;
        const char* firstOpen; // the new player's record, in the device's zone
    };
    // A date without a zone is local to --utc-offset: 09:00 at +02:00 is 07:00 UTC in the event
    // and 09:00 in the record. One ending in Z is UTC: 23:30 at -05:30 is stored as 18:00.
    const Case cases[] = {
        {"",
         {{"seed", 1},
          {"scene", "Main"},
          {"date", "2026-01-01T09:00:00Z"},
          {"utc_offset", "+00:00"},
          {"language", "en"},
          {"memory_mb", 4096},
          {"screen", "640x1136"},
          {"dpi", 160.0}},
         "01/01/2026 09:00:00"},
        {"--date 2026-05-01T09:00:00 --utc-offset +02:00",
         {{"date", "2026-05-01T07:00:00Z"}, {"utc_offset", "+02:00"}},
         "05/01/2026 09:00:00"},
        {"--date 2026-05-01T23:30:00Z --utc-offset -05:30",
         {{"date", "2026-05-01T23:30:00Z"}},
         "05/01/2026 18:00:00"},
        {"--language zh-Hant --memory-mb 2048 --screen 1080x1920 --dpi 420 --seed 9",
         {{"seed", 9}, {"language", "zh_HANT"}, {"memory_mb", 2048}, {"screen", "1080x1920"}, {"dpi", 420.0}},
         "01/01/2026 09:00:00"},
    };
    for (const auto& c : cases)
        for (const char* host : HOSTS) {
            SCOPED_TRACE(std::string(c.flags) + " on " + host);
            // A fresh folder gives each run a new player, so first_open_time is written in that
            // run.
            Scratch dir;
            const Result r = Headless(std::string(c.flags) + " --frames 30 --data " + dir.Arg("data") +
                                          " --events " + dir.Arg("events.jsonl"),
                                      host);
            ASSERT_EQ(r.exitCode, 0) << r.output;
            const Json facts = FirstEvent(ReadText(dir / "events.jsonl"), "device_facts");
            for (auto it = c.facts.begin(); it != c.facts.end(); ++it)
                EXPECT_EQ(facts[it.key()], it.value()) << it.key();
            EXPECT_EQ(SavedRecord(dir / "data")["first_open_time"], c.firstOpen);
        }
}

// Each bad command line must end with exit code 2 and a message that holds the expected text.
TEST(Headless, BadOptionsAreRefusedNamingTheOption) {
    // Headless passes the line through a shell, so '' arrives as an empty argument rather than as
    // two quote marks. Bounds are tried from just outside, such as 1000001 frames;
    // options_test.cpp takes 1000000.
    const std::pair<const char*, const char*> cases[] = {
        {"--date 2026-13-01T09:00:00", "--date needs yyyy-MM-ddTHH:mm:ss"},
        {"--date tomorrow", "--date needs"},
        {"--utc-offset 5h", "--utc-offset needs +HH:MM or -HH:MM, got \"5h\""},
        {"--language 12", "--language needs a code"},
        {"--memory-mb 0", "--memory-mb needs 1 to 1048576, got \"0\""},
        {"--memory-mb lots", "--memory-mb needs a number"},
        {"--screen 1080", "--screen needs WIDTHxHEIGHT"},
        {"--screen 1080x99999", "--screen needs WIDTHxHEIGHT"},
        {"--dpi 0", "--dpi needs 1 to 2000"},
        {"--replay x.rec --seed 2", "--replay takes the seed, scene and device facts from the record"},
        {"--replay x.rec --language de", "--replay takes"},
        {"--replay x.rec --scenario y", "--replay takes"},
        {"--replay /nonexistent/x.rec", "cannot read /nonexistent/x.rec"},
        {"--scenario /nonexistent/y", "cannot read /nonexistent/y"},
        {"--width 100", "unknown option --width"}, // a window option
        {"--frames", "--frames needs a value"},
        // An empty --data would mean the player's own saved game, and -1 frames would read as unset.
        {"--data ''", "--data needs a path, got \"\""},
        {"--scenario ''", "--scenario needs a path"},
        {"--scene ''", "--scene needs a name"},
        {"--frames -1", "--frames needs 0 to 1000000, got \"-1\""},
        {"--frames 1000001", "--frames needs 0 to 1000000"},
        {"--frames 1e3", "--frames needs a number"},
        {"--seed -1", "--seed needs a number"},
        {"--dpi nan", "--dpi needs a number"},
        {"--dpi inf", "--dpi needs a number"},
        // Files that are folders, a content folder that is not one, a data folder that is a file.
        {"--scenario " WAGWELL_TEST_DATA_DIR, "--scenario " WAGWELL_TEST_DATA_DIR " is a folder, not a file"},
        {"--replay " WAGWELL_TEST_DATA_DIR, "is a folder, not a file"},
        {"--events " WAGWELL_TEST_DATA_DIR, "--events " WAGWELL_TEST_DATA_DIR " is a folder"},
        {"--record " WAGWELL_TEST_DATA_DIR, "--record " WAGWELL_TEST_DATA_DIR " is a folder"},
        {"--resources /nonexistent/content", "--resources /nonexistent/content does not exist"},
        {"--resources " WAGWELL_TEST_DATA_DIR "/tour.scenario", "tour.scenario is not a folder"},
        {"--data " WAGWELL_TEST_DATA_DIR "/tour.scenario", "tour.scenario is a file, not a folder"},
    };
    for (auto [args, expect] : cases) {
        SCOPED_TRACE(args);
        const Result r = Headless(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(expect), std::string::npos) << r.output;
    }
}

// The window app knows --width and not --scenario, the reverse of the headless app, so it has a
// table of its own.
TEST(WindowApp, BadOptionsAreRefusedBeforeAWindowOpens) {
    const std::pair<const char*, const char*> cases[] = {
        {"--width 0", "--width needs 16 to 16384, got \"0\""},
        {"--height 16385", "--height needs 16 to 16384"},
        {"--width -540", "--width needs 16 to 16384"},
        {"--screenshot-frame 0", "--screenshot-frame needs 1 to 1000000"},
        {"--screenshot-frame 1000001", "--screenshot-frame needs 1 to 1000000"},
        {"--screenshot " WAGWELL_TEST_DATA_DIR, "--screenshot " WAGWELL_TEST_DATA_DIR " is a folder"},
        {"--frames -1", "--frames needs 0 to 1000000"},
        {"--data ''", "--data needs a path"},
        {"--resources /nonexistent/content", "--resources /nonexistent/content does not exist"},
        {"--scenario x", "unknown option --scenario"}, // played by hand
    };
    for (auto [args, expect] : cases) {
        SCOPED_TRACE(args);
        // No display at all: a refused option must not get as far as opening one.
        const Result r =
            Shell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy " WAGWELL_WINDOW_BIN " " +
                  std::string(args));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(expect), std::string::npos) << r.output;
    }
}

// Records a session, replays it into another data folder and compares the two event logs, first
// from an empty folder and then from one that holds a saved game. The order matters: the second
// session needs the store the first left in "played".
TEST(Replay, ScriptedSessionsReplayToTheSameLog) {
    Scratch dir;
    // A failed run is reported with its arguments and the test goes on; ASSERT_EQ can't be used
    // here, since it returns nothing from a lambda that returns a Result.
    auto run = [&](const std::string& args) {
        const Result r = Headless(args);
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
        return r;
    };
    // A first start, with dates and languages changed on the way.
    run("--scenario " WAGWELL_TEST_DATA_DIR "/tour.scenario --data " + dir.Arg("played") + " --record " +
        dir.Arg("first.rec") + " --events " + dir.Arg("first.jsonl"));
    // The replay gets a folder of its own, since one that holds a saved game is refused, as the
    // end of this test shows.
    run("--replay " + dir.Arg("first.rec") + " --data " + dir.Arg("replayed") + " --events " +
        dir.Arg("again.jsonl"));
    const std::string first = ReadText(dir / "first.jsonl");
    EXPECT_TRUE(ReadText(dir / "again.jsonl") == first)
        << FirstDifference(ReadText(dir / "again.jsonl"), first);
    // Two logs without any taps would also be equal, so one known click is looked for.
    EXPECT_NE(first.find(R"("kind":"ui_click","object":"HomeButton")"), std::string::npos)
        << "the taps were replayed";

    // A second session starts from the first one's saved game; its replay starts from a copy of it.
    run("--scenario " WAGWELL_TEST_DATA_DIR "/screen_flow.scenario --seed 5 --data " + dir.Arg("played") +
        " --record " + dir.Arg("second.rec") + " --events " + dir.Arg("second.jsonl"));
    // The record points to the copy of the starting saved game by file name, without a folder. The
    // replay takes the player from it, though "fresh" starts out empty.
    EXPECT_NE(ReadText(dir / "second.rec").find("\nstore second.rec.store\n"), std::string::npos);
    run("--replay " + dir.Arg("second.rec") + " --data " + dir.Arg("fresh") + " --events " +
        dir.Arg("second-again.jsonl"));
    const std::string second = ReadText(dir / "second.jsonl");
    EXPECT_TRUE(ReadText(dir / "second-again.jsonl") == second)
        << FirstDifference(ReadText(dir / "second-again.jsonl"), second);
    EXPECT_EQ(second.find(R"("kind":"store_saved")"), std::string::npos) << "no new player either time";

    // A replay never overwrites a saved game.
    const Result refused = Headless("--replay " + dir.Arg("second.rec") + " --data " + dir.Arg("played"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("already holds a saved game"), std::string::npos) << refused.output;
}

// Feeds hand-written records to the replay. A fault in the header gives exit code 2, one in the
// lines after it gives 1, and in both cases the message names the record's line.
TEST(Replay, DamagedRecordsAreRefusedNamingTheLine) {
    const std::string header = "wagwell-record 1\nseed 1\nscene Main\ndate 2026-01-01T09:00:00Z\nutc-offset "
                               "+00:00\nlanguage en\nmemory-mb 4096\nscreen 640x1136\ndpi 160\n";
    struct Case {
        std::string text;
        int exitCode;
        const char* error;
    };
    const Case cases[] = {
        {"hello\n", 2, ".rec:1: not a session record"},
        {"wagwell-record 1\nseed x\n", 2, ".rec:2: bad seed \"x\""},
        {"wagwell-record 1\nseed 1\nscene Main\ndate 2026-01-01T09:00:00\n", 2, ".rec:4: bad date"},
        {"wagwell-record 1\nseed 1\nscene Main\n", 2, ".rec:4: the header ends before \"date\""},
        {"wagwell-record 1\nseed 1\ndate 2026-01-01T09:00:00Z\n", 2,
         ".rec:3: expected \"scene\", got \"date\""},
        {header + "f 2 0.0166\n", 1, ".rec:10: frame 2 does not follow frame 0"},
        {header + "press 1 2\n", 1, ".rec:10: input before the first frame line"},
        {header + "f 1 99\n", 1, ".rec:10: a frame line is \"f FRAME SECONDS\" (0 to 60 s)"},
        {header + "f 1 0.0166\npress 1\n", 1, ".rec:11: \"press 1\" is not an input line"},
        {header + "f 1 0.0166\njump\n", 1, ".rec:11: unknown line \"jump\""},
        {header + "do tap 1 2\n", 1, ".rec:10: \"do\" takes one of load, seed"},
        {header + "during screen 480x800\n", 1, ".rec:10: \"during\" before the first frame line"},
        {header + "f 1 0.0166\nend 5\n", 1, ".rec:11: the record says it ran 5 frames, the replay ran 1"},
        // Cut short, as a crash leaves it: plays to its last frame.
        {header + "f 1 0.0166\nf 2 0.0166\nmove 1 2\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Scratch dir;
        WriteText(dir / "s.rec", c.text);
        const Result r = Headless("--replay " + dir.Arg("s.rec") + " --data " + dir.Arg("data"));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
    }
}

// The window app's session, real frame times and all, replays headless to the window's own log:
// off screen with no input, and under a virtual display with the mouse clicking through the
// screens and the window resized.
TEST(Replay, WindowSessionReplaysToTheWindowsLog) {
    // Plays one window session, checks its record and replays it. The ASSERT macros return from
    // this lambda only, so a failed session does not stop the next one.
    auto session = [](const std::string& name, const std::string& play, bool underX) {
        SCOPED_TRACE(name);
        Scratch dir;
        // The GL driver and D-Bus libraries SDL loads keep memory of their own and are unloaded before
        // a sanitizer build could name them, so the window process goes without leak checks.
        const std::string app =
            std::string("SDL_AUDIODRIVER=dummy WAGWELL_NO_URL_OPEN=1 ASAN_OPTIONS=detect_leaks=0 ") +
            WAGWELL_WINDOW_BIN + " --data " + dir.Arg("played") + " --record " + dir.Arg("w.rec") +
            " --events " + dir.Arg("window.jsonl");
        // A script lets the app run in the background while the mouse commands follow, with no
        // second layer of quotes inside the xvfb-run command. Its last command gives the exit code
        // tested below: the app itself, or wait $!, which passes on the app's code.
        WriteText(dir / "play.sh", app + play);
        const Result r = Shell(underX ? "xvfb-run -a -s '-screen 0 540x960x24' sh " + dir.Arg("play.sh")
                                      : "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen sh " +
                                            dir.Arg("play.sh"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string record = ReadText(dir / "w.rec");
        // Only the session under a display has a mouse and a resize to record.
        if (underX) {
            EXPECT_NE(record.find("\npress "), std::string::npos) << "the clicks were recorded";
            EXPECT_NE(record.find("\nduring screen 480x800 "), std::string::npos)
                << "the resize was recorded";
        }
        const Result replay = Headless("--replay " + dir.Arg("w.rec") + " --data " + dir.Arg("replayed") +
                                       " --events " + dir.Arg("replay.jsonl"));
        ASSERT_EQ(replay.exitCode, 0) << replay.output;
        const std::string window = ReadText(dir / "window.jsonl"), replayed = ReadText(dir / "replay.jsonl");
        // Two empty logs would compare equal.
        EXPECT_FALSE(window.empty());
        EXPECT_TRUE(replayed == window) << FirstDifference(replayed, window);
    };
    session("off screen", " --frames 120\n", false);
    // Without both tools only the off-screen session runs. At 60 frames a second, 360 frames last
    // 6 s while the script's pauses add up to 5 s, which leaves the last click about a second
    // before the app ends.
    if (Shell("command -v xvfb-run && command -v xdotool").exitCode == 0)
        // Settings and its close button at their places in a 540 x 960 window, then a smaller window
        // and the level's button where it is then.
        session("clicked",
                " --frames 360 &\nsleep 2.5\nxdotool mousemove 455 50 click 1\nsleep 1\n"
                "xdotool mousemove 270 648 click 1\nsleep 1\n"
                "xdotool search --name Wagwell windowsize %@ 480 800\nsleep 0.5\n"
                "xdotool mousemove 240 680 click 1\nwait $!\n",
                true);
}

// Compares two sets of event kinds: those found by searching the sources for Events::Emit calls,
// and those in the table of docs/scenarios.md. Adding or removing a kind therefore means changing
// the docs as well.
TEST(EventKinds, EveryKindRaisedIsSnakeCaseAndListedInTheDocs) {
    namespace fs = std::filesystem;
    const fs::path root = WAGWELL_SOURCE_DIR;
    std::set<std::string> raised;
    // Finds a kind written as a literal right after the parenthesis, on the same line or the next;
    // a kind passed as a variable is not seen.
    const std::regex emit(R"(Events::Emit\(\s*"([^"]*)\")");
    // The tests folder is left out, so kinds made up by tests, such as "ping", need no row in the
    // docs.
    for (const char* folder : {"engine", "game", "apps"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            // Kept in a variable for the whole loop, since the regex iterator points into the
            // string.
            const std::string text = ReadText(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), emit), end; it != end; ++it)
                raised.insert((*it)[1]);
        }
    // The event log prints log messages and errors under these two.
    std::set<std::string> fromTheLog = {"log", "error"};
    // An empty set would let the next loop over the raised kinds pass without checking anything.
    ASSERT_GT(raised.size(), 5u) << "the search found the sources";

    // The kinds table is the one in the "Output" section.
    const std::string doc = ReadText(root / "docs/scenarios.md");
    const size_t output = doc.find("\n## Output");
    ASSERT_NE(output, std::string::npos);
    // Runs to the next second-level heading; searching from output + 1 keeps it from finding its
    // own. If Output is the last section, find gives npos and substr stops at the end of the text.
    const std::string section = doc.substr(output, doc.find("\n## ", output + 1) - output);
    std::set<std::string> documented;
    // The first cell of a table row, in backquotes. The match stops before the end of the line, so
    // the next row still has its line break to match.
    const std::regex row(R"(\n\| `([^`]*)` \|)");
    for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it)
        documented.insert((*it)[1]);

    // Takes "scene_loaded" and "log"; turns down capitals, a leading digit, and an underscore at
    // either end or doubled.
    const std::regex snake("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    for (const std::string& kind : raised) {
        EXPECT_TRUE(std::regex_match(kind, snake)) << "\"" << kind << "\" is not lower-case snake words";
        EXPECT_TRUE(documented.count(kind))
            << "\"" << kind << "\" is raised but not listed in docs/scenarios.md";
    }
    // The other direction: a row whose kind is neither raised in the sources nor printed by the
    // log itself is out of date.
    for (const std::string& kind : documented)
        EXPECT_TRUE(raised.count(kind) || fromTheLog.count(kind))
            << "\"" << kind << "\" is listed in docs/scenarios.md but nothing raises it";
    for (const std::string& kind : fromTheLog)
        EXPECT_TRUE(documented.count(kind)) << kind;
}
