// A session record brings back what a run received, exactly and in its place in the frame.
#include "AppTestSupport.h"
#include "apps/common/Scenario.h"
#include "apps/common/Session.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

using namespace wag;

// Writes a short session of two frames with SessionRecorder, opens the file with SessionReplay and
// runs it in a headless engine. The facts are compared field by field. The events and log lines
// that the engine sees go into one journal, tagged with the frame counter, so a single comparison
// checks both their content and their order.
TEST(SessionRecord, FramesComeBackBitForBitAndInTheirPlace) {
    apptest::Scratch dir;
    SessionFacts facts;
    // Bit 60 lies beyond 32 bits, so a seed narrowed on the way would come back as 0.
    facts.seed = 1ULL << 60;
    facts.scene = "Home";
    facts.date = Device::Moment(std::chrono::seconds(1'777'777'777));
    // Negative and not a whole number of hours (five and a half), so both the sign and the minutes
    // have to survive.
    facts.utcOffsetMinutes = -330;
    facts.locale = "pt_BR";
    facts.memoryMB = 1536;
    facts.screen = {720, 1280};
    facts.dpi = 320.5f;
    // Times and positions no short decimal holds.
    const double d1 = 0.1 + 1e-15, d2 = 1.0 / 3.0;
    const InputEvent first[] = {{InputEvent::PointerPress, {1.0f / 3.0f, 0.1f}},
                                {InputEvent::PointerMove, {12345.678f, 1e-7f}},
                                {InputEvent::PointerRelease, {-2.5f, 2.0f / 3.0f}},
                                {InputEvent::Back}};
    {
        std::string error;
        auto rec = SessionRecorder::Create(dir / "s.rec", facts, std::nullopt, error);
        ASSERT_TRUE(rec) << error;
        rec->Action("log before the first frame");
        rec->BeginFrame(1, d1);
        rec->Action("screen 480x800 200"); // within the frame: a window resize
        rec->Input(first, 4);
        rec->Action("log between the frames");
        rec->BeginFrame(2, d2);
        // A frame without input: it adds its time d2 but no event, so the count below stays at 4.
        rec->Input(nullptr, 0);
    } // the destructor writes the end line

    std::string error;
    auto replay = SessionReplay::Open(dir / "s.rec", error);
    ASSERT_TRUE(replay) << error;
    const SessionFacts& f = replay->Facts();
    EXPECT_EQ(f.seed, facts.seed);
    EXPECT_EQ(f.scene, facts.scene);
    EXPECT_EQ(f.date, facts.date);
    EXPECT_EQ(f.utcOffsetMinutes, facts.utcOffsetMinutes);
    EXPECT_EQ(f.locale, facts.locale);
    EXPECT_EQ(f.memoryMB, facts.memoryMB);
    EXPECT_EQ(f.screen, facts.screen);
    EXPECT_EQ(f.dpi, facts.dpi);

    Engine e({.deterministic = true, .headless = true});
    ReplayInput input;
    ScriptedInput unused;
    ScenarioRunner runner(e, unused);
    std::vector<std::string> journal;
    std::vector<InputEvent> got;
    e.Service<InputSystem>().SetSource(&input);
    e.Service<InputSystem>().onEvent = [&](const InputEvent& ev) {
        got.push_back(ev);
        journal.push_back(std::to_string(e.GetClock().frame) + ": input on " +
                          std::to_string(e.Service<Screen>().sizePx.x));
    };
    // The sink refers to locals of this test, so the old one goes back right after Run, before an
    // ASSERT can leave the function.
    auto previous = Log::SetSink(
        [&](const LogEntry& l) { journal.push_back(std::to_string(e.GetClock().frame) + ": " + l.text); });
    const bool ok = replay->Run(e, input, runner, error);
    Log::SetSink(std::move(previous));
    ASSERT_TRUE(ok) << error;

    // Compared with no tolerance, so a rounding of either recorded time would show.
    EXPECT_EQ(e.GetClock().realTime, d1 + d2) << "each frame's real time exactly";
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, first[i].kind) << i;
        if (first[i].kind != InputEvent::Back) {
            EXPECT_EQ(got[i].position, first[i].position) << i;
        }
    }
    // The frame counter is 0 until the first frame and still 1 between the two, which places the
    // log lines. The width of 480 instead of the recorded 720 shows the resize came first.
    const std::vector<std::string> expected = {
        "0: before the first frame", "1: input on 480", "1: input on 480", "1: input on 480",
        "1: input on 480", // resized before its input
        "1: between the frames",
    };
    EXPECT_EQ(journal, expected);
}
