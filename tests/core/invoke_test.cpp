/*
 * Checks when delayed and repeating calls arrive, how they are cancelled and what becomes of them
 * while an object is inactive. Calls are made by registered name, so the fixture registers Ring
 * and Toll before each test, and the component notes each one with its frame in the fixture's
 * journal. Frames last 1/60 s, so a delay in seconds turns into a frame number that the tables can
 * spell out.
 */
#include "Recorder.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
// Notes "<name>.<operation>@<frame>" on each delayed call it gets.
struct Chimes : Component {
    // Static, so one assignment in SetUp serves every Chimes a test makes. It points into the
    // fixture and is cleared in TearDown, when the engines, locals of the test bodies, are already
    // gone.
    static inline Journal* journal = nullptr;
    void Ring() { Note("Ring"); }
    void Toll() { Note("Toll"); }
    void Note(const char* op) {
        journal->Add(Name() + "." + op + "@" + std::to_string(GetEngine().GetClock().frame));
    }
};

struct InvokeTest : ::testing::Test {
    Journal journal;
    void SetUp() override {
        TypeRegistry::Register<Chimes>("Chimes")
            .Operation("Ring", &Chimes::Ring)
            .Operation("Toll", &Chimes::Toll);
        Chimes::journal = &journal;
    }
    void TearDown() override { Chimes::journal = nullptr; }
    static void Frames(Engine& e, int n) {
        for (int i = 0; i < n; ++i)
            e.RunFrame();
    }
    int Count(const std::string& prefix) const {
        return int(std::count_if(journal.lines.begin(), journal.lines.end(),
                                 [&](const std::string& l) { return l.starts_with(prefix + "@"); }));
    }
};

std::vector<std::string> At(const std::string& line, const std::vector<int>& frames) {
    std::vector<std::string> out;
    for (int f : frames)
        out.push_back(line + "@" + std::to_string(f));
    return out;
}
} // namespace

TEST_F(InvokeTest, RepeatingCallsComeFirstAtTheDelayThenEveryInterval) {
    struct Case {
        double delay;
        double interval;
        std::vector<int> frames; // of 1/60 s, within the first 60
    };
    // The frame is the time times 60: 0.5 s and then 0.25 s gives 30, 45, 60. With no delay the
    // first call comes in frame 1, yet the next comes at 0.2 s, in frame 12 and not 13: intervals
    // count from the due time, not from the frame that delivered the call.
    const std::vector<Case> cases = {
        {0.5, 0.25, {30, 45, 60}}, {0.25, 0.5, {15, 45}},       {0, 0.2, {1, 12, 24, 36, 48, 60}},
        {0.9, 0.05, {54, 57, 60}}, {0.95, 0, {57, 58, 59, 60}}, // no interval: once a frame, never an endless
                                                                // loop
    };
    for (const auto& c : cases) {
        journal.lines.clear();
        Engine e({.deterministic = true, .headless = true});
        auto* b = e.CreateObject("b")->AddComponent<Chimes>();
        b->InvokeRepeating("Ring", c.delay, c.interval);
        Frames(e, 60);
        EXPECT_EQ(journal.lines, At("b.Ring", c.frames)) << c.delay << " then " << c.interval;
        EXPECT_TRUE(b->IsInvoking("Ring"));
    }
}

TEST_F(InvokeTest, CancelStopsTheNamedCallsOrAllOfThemWithoutAName) {
    struct Case {
        const char* what;
        const char* cancel;
        bool ringGoesOn;
        bool tollGoesOn;
    };
    const std::vector<Case> cases = {
        {"one name", "Ring", false, true},
        {"the other name", "Toll", true, false},
        {"no name", "", false, false},
    };
    for (const auto& c : cases) {
        journal.lines.clear();
        Engine e({.deterministic = true, .headless = true});
        auto* a = e.CreateObject("a")->AddComponent<Chimes>();
        auto* b = e.CreateObject("b")->AddComponent<Chimes>();
        for (Chimes* x : {a, b}) {
            x->InvokeRepeating("Ring", 0.1, 0.1); // every 6 frames
            x->InvokeRepeating("Toll", 0.1, 0.1);
            x->Invoke("Toll", 0.3); // frame 18
        }
        // Frame 6 has brought one round of repeats, dropped by the clear below, while the single
        // Toll for frame 18 is still pending. Cancelling Toll must therefore remove both a repeat
        // and a one-off call for a.Toll to count 0. Left alone, four repeats and the one-off make
        // 5.
        Frames(e, 10);
        a->CancelInvoke(c.cancel);
        EXPECT_EQ(a->IsInvoking("Ring"), c.ringGoesOn) << c.what;
        EXPECT_EQ(a->IsInvoking("Toll"), c.tollGoesOn) << c.what;
        EXPECT_TRUE(b->IsInvoking("Ring") && b->IsInvoking("Toll")) << c.what << ": only a's calls go";
        journal.lines.clear();
        Frames(e, 24); // frames 11 to 34: repeats at 12, 18, 24, 30
        EXPECT_EQ(Count("a.Ring"), c.ringGoesOn ? 4 : 0) << c.what;
        EXPECT_EQ(Count("a.Toll"), c.tollGoesOn ? 5 : 0) << c.what;
        EXPECT_EQ(Count("b.Ring"), 4) << c.what;
        EXPECT_EQ(Count("b.Toll"), 5) << c.what;
    }
}

TEST_F(InvokeTest, NoCallReachesAnInactiveObject) {
    struct Case {
        const char* what;
        int levelsUp; // which object is switched off: 0 itself, 1 its parent...
    };
    const std::vector<Case> cases = {{"itself", 0}, {"its parent", 1}, {"its grandparent", 2}};
    for (const auto& c : cases) {
        journal.lines.clear();
        Engine e({.deterministic = true, .headless = true});
        SceneObject* top = e.CreateObject("top");
        auto* b = e.CreateObject("b", e.CreateObject("mid", top))->AddComponent<Chimes>();
        SceneObject* off = &b->Object();
        for (int i = 0; i < c.levelsUp; ++i)
            off = off->Parent();
        b->Invoke("Toll", 0.1);
        // Repeats are 3 frames apart, so their regular frames are multiples of 3. Frame 41 is not
        // one: the Ring found there is a call that waited while the object was off.
        b->InvokeRepeating("Ring", 0, 0.05);
        off->SetActive(false);
        Frames(e, 40);
        EXPECT_TRUE(journal.lines.empty()) << c.what;
        EXPECT_TRUE(b->IsInvoking("Ring")) << c.what << ": held for the object, not cancelled";
        off->SetActive(true);
        Frames(e, 1);
        EXPECT_TRUE(journal.Has("b.Ring@41")) << c.what;
    }
}
