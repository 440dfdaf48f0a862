// Requests made while another is under way: each is served in turn with its own payload and
// callbacks, and every sequence ends on one scene that is drawn, touched and answers the back key.
#include "StackFixture.h"

using namespace wag;
using namespace wag::test;

namespace {

enum class Req { LoadA, LoadB, AddA, AddB, Close };
// The numeric order matters: OverlapCases indexes its phaseNames array with these values.
enum class Phase { FadeOut, Loading, FadeIn, Show, Hide };

// One test instance: a first request, the phase it has reached when the second one comes, and the
// outcome. The stack is listed from the bottom up, and the journal must match line for line.
struct Overlap {
    std::string name;
    int panelsBefore; // layered scenes open before the first request
    Req first;
    Phase phase;
    Req second;
    std::vector<std::string> stack;
    std::vector<std::string> journal;
};

// Each row runs with the second request made in every phase the first one goes through.
std::vector<Overlap> OverlapCases() {
    // Same data as Overlap, but with a list of phases, so the expected outcome is written once and
    // must hold whichever phase the second request falls in.
    struct Row {
        const char* name;
        int panelsBefore;
        Req first;
        std::vector<Phase> phases;
        Req second;
        std::vector<std::string> stack, journal;
    };
    // The phases each kind of request passes through. A phase listed for the wrong kind would make
    // ReachPhase fail, as a layered scene has no fade to wait for here.
    const std::vector<Phase> load = {Phase::FadeOut, Phase::Loading, Phase::FadeIn};
    const std::vector<Phase> add = {Phase::Loading, Phase::Show};
    const std::vector<Phase> close = {Phase::Hide};
    // The first request is always carried through before the second begins, so a load that is
    // overtaken still shows its scene. The word after "active" is the payload, which proves that
    // each scene got its own. A Close that finds just the bottom scene adds no line.
    const std::vector<Row> rows = {
        {"LoadThenLoad",
         0,
         Req::LoadB,
         load,
         Req::LoadA,
         {"StageA"},
         {"StageA:hidden", "StageB:active first", "StageB:shown", "StageB:hidden", "StageA:active second",
          "StageA:shown"}},
        {"LoadThenAdd",
         0,
         Req::LoadB,
         load,
         Req::AddA,
         {"StageB", "PanelA"},
         {"StageA:hidden", "StageB:active first", "StageB:shown", "PanelA:active second", "PanelA:shown",
          "PanelA onShown"}},
        {"LoadThenClose",
         0,
         Req::LoadB,
         load,
         Req::Close,
         {"StageB"},
         {"StageA:hidden", "StageB:active first", "StageB:shown"}},
        {"AddThenLoad",
         0,
         Req::AddA,
         add,
         Req::LoadB,
         {"StageB"},
         {"PanelA:active first", "PanelA:shown", "PanelA onShown", "StageA:hidden", "StageB:active second",
          "StageB:shown"}},
        {"AddThenAdd",
         0,
         Req::AddA,
         add,
         Req::AddB,
         {"StageA", "PanelA", "PanelB"},
         {"PanelA:active first", "PanelA:shown", "PanelA onShown", "PanelB:active second", "PanelB:shown",
          "PanelB onShown"}},
        {"AddThenClose",
         0,
         Req::AddA,
         add,
         Req::Close,
         {"StageA"},
         {"PanelA:active first", "PanelA:shown", "PanelA onShown", "PanelA:hidden", "PanelA onHidden",
          "StageA:refocus"}},
        {"CloseThenLoad",
         1,
         Req::Close,
         close,
         Req::LoadB,
         {"StageB"},
         {"PanelA:hidden", "PanelA onHidden", "StageA:refocus", "StageA:hidden", "StageB:active second",
          "StageB:shown"}},
        {"CloseThenAdd",
         1,
         Req::Close,
         close,
         Req::AddB,
         {"StageA", "PanelB"},
         {"PanelA:hidden", "PanelA onHidden", "StageA:refocus", "PanelB:active second", "PanelB:shown",
          "PanelB onShown"}},
        {"CloseThenCloseOnTheBottom",
         1,
         Req::Close,
         close,
         Req::Close,
         {"StageA"},
         {"PanelA:hidden", "PanelA onHidden", "StageA:refocus"}},
        {"CloseThenCloseBothLayers",
         2,
         Req::Close,
         close,
         Req::Close,
         {"StageA"},
         {"PanelB:hidden", "PanelB onHidden", "PanelA:refocus", "PanelA:hidden", "PanelA onHidden",
          "StageA:refocus"}},
    };
    const char* phaseNames[] = {"FadeOut", "Loading", "FadeIn", "Show", "Hide"};
    std::vector<Overlap> out;
    // Three load rows with three phases, three add rows with two and four close rows with one make
    // 19 instances, named like LoadThenAddDuringFadeIn.
    for (const Row& r : rows)
        for (Phase p : r.phases)
            out.push_back({std::string(r.name) + "During" + phaseNames[int(p)], r.panelsBefore, r.first, p,
                           r.second, r.stack, r.journal});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Overlap.
// Failures then print the name instead of raw bytes.
void PrintTo(const Overlap& o, std::ostream* os) {
    *os << o.name;
}

class Overlapping : public StackFixture, public ::testing::WithParamInterface<Overlap> {
protected:
    // The payload goes to the scene being opened; Close has no use for it.
    void Request(Req r, const std::string& payload) {
        switch (r) {
        case Req::LoadA:
            return Manager::Load("StageA", payload);
        case Req::LoadB:
            return Manager::Load("StageB", payload);
        case Req::AddA:
        case Req::AddB: {
            const std::string name = r == Req::AddA ? "PanelA" : "PanelB";
            // The callbacks run frames after this function has returned, so they hold the name by
            // value.
            return Manager::Add(
                name, payload, [this, name] { journal.Add(name + " onShown"); },
                [this, name] { journal.Add(name + " onHidden"); });
        }
        case Req::Close:
            return Manager::Close();
        }
    }
    // Runs until the first request is in the phase, and checks that it really is.
    void ReachPhase(Phase phase, const std::string& top) {
        switch (phase) {
        case Phase::FadeOut:
            Frames(2);
            ASSERT_EQ(State(), ShieldState::SHIELD_FADE_OUT);
            break;
        case Phase::Loading:
            // An empty name means a main scene, whose loading has a shield state to wait for. For
            // a layer no frame is run at all: the second request follows at once, and the check
            // confirms that the scene does not exist yet.
            if (top.empty()) {
                ASSERT_TRUE(RunUntil([&] { return State() == ShieldState::SCENE_LOADING; }));
            } else {
                ASSERT_FALSE(Find(top)) << "already loaded";
            }
            break;
        case Phase::FadeIn:
            ASSERT_TRUE(RunUntil([&] { return State() == ShieldState::SHIELD_FADE_IN; }));
            // Two more frames put the second request inside the fade rather than on its first
            // frame.
            Frames(2);
            ASSERT_EQ(State(), ShieldState::SHIELD_FADE_IN);
            break;
        case Phase::Show:
        case Phase::Hide:
            ASSERT_TRUE(RunUntil([&] { return Animating(top); })) << top << " never animated";
            break;
        }
    }
};

} // namespace

TEST_P(Overlapping, EndsOnOneLiveScreenAfterServingBothInOrder) {
    const Overlap& c = GetParam();
    Begin();
    if (c.panelsBefore >= 1) Open("PanelA");
    if (c.panelsBefore >= 2) Open("PanelB");
    // Drops the lines from opening the panels, so that the comparison covers just the two
    // requests.
    journal.lines.clear();

    Request(c.first, "first");
    // The layer whose show or hide ReachPhase watches: the one being added, or the top one for a
    // Close, PanelB with two panels open and PanelA with one. It stays empty for a load.
    std::string animated;
    if (c.first == Req::AddA) animated = "PanelA";
    if (c.first == Req::Close) animated = c.panelsBefore == 2 ? "PanelB" : "PanelA";
    ReachPhase(c.phase, animated);
    Request(c.second, "second");
    ASSERT_TRUE(RunUntilIdle()) << "the requests never settled";

    EXPECT_EQ(journal.lines, c.journal);
    ExpectLive(c.stack, c.name);
}

// The row names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Requests, Overlapping, ::testing::ValuesIn(OverlapCases()),
                         [](const auto& p) { return p.param.name; });

class Stack : public StackFixture {};

TEST_F(Stack, MainSceneIsToldItIsHiddenOnceCoveredAndTheNewOneShownOnceUncovered) {
    Begin();
    // What the screen looks like at the moment each call arrives.
    std::vector<std::string> seen;
    // Runs as each journal line is added, so it captures the shield and the loaded scenes at that
    // moment; looking after the run would show just the final state. No alpha means that no shield
    // is drawn.
    journal.onLine = [&](const std::string& line) {
        const auto alpha = DrawnShieldAlpha();
        seen.push_back(line + (alpha ? " under alpha " + std::to_string(*alpha) : " uncovered") +
                       (engine.FindSceneByName("StageB") ? " with StageB" : ""));
    };
    Manager::Load("StageB", std::string("next"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "StageA:hidden under alpha 1.000000", // fully faded out, not loaded yet
                        "StageB:active next under alpha 1.000000 with StageB", // loaded behind the cover
                        "StageB:shown uncovered with StageB",                  // after the fade-in
                    }));
}

TEST_F(Stack, EveryFadeLengthEndsWithTheSceneShownAndInputBack) {
    Begin();
    struct Case {
        float fadeOut, fadeIn;
        const char* from;
        const char* to;
    };
    // The four combinations of a fade and no fade. The rows form a chain: each starts from the
    // scene the row before ended on, the first from StageA, so they cannot be reordered freely.
    const Case cases[] = {
        {0.1f, 0.2f, "StageA", "StageB"},
        {0, 0.2f, "StageB", "StageA"},
        {0.1f, 0, "StageA", "StageB"},
        {0, 0, "StageB", "StageA"},
    };
    for (const Case& c : cases) {
        const std::string label =
            "fade out " + std::to_string(c.fadeOut) + ", in " + std::to_string(c.fadeIn);
        Manager::SetSceneFadeOutDuration(c.fadeOut);
        Manager::SetSceneFadeInDuration(c.fadeIn);
        journal.lines.clear();
        Manager::Load(c.to, std::string("x"));
        // Even without a fade the old scene takes no touch while the new one loads.
        EXPECT_TRUE(Manager::IsActiveShield()) << label;
        // No frame has run since Load, so the shield must be up by the time the call returns.
        EXPECT_EQ(TouchedAtCentre(), "Shield") << label;
        ASSERT_TRUE(RunUntilIdle()) << label;
        // Made into strings because two C strings cannot be joined with + below.
        const std::string from = c.from, to = c.to;
        EXPECT_EQ(journal.lines,
                  (std::vector<std::string>{from + ":hidden", to + ":active x", to + ":shown"}))
            << label;
        ExpectLive({to}, label);
    }
}

TEST_F(Stack, ScenesWithoutAControllerNeverHoldTheShield) {
    Begin();
    LogCapture log;
    Manager::Add("Bare");
    ASSERT_TRUE(RunUntilIdle()) << "the shield stayed up for a layered scene without a controller";
    EXPECT_TRUE(log.HasError("\"Bare\" has no Controller"));
    // The layer counts on the stack even though it has no controller to return.
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::TopController(), nullptr);
    // It cannot answer the back key itself; the key closes it.
    input.Back();
    ASSERT_TRUE(RunUntil([] { return Manager::stackCount() == 1; }, 60));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(engine.FindSceneByName("Bare"), nullptr);
    // Without a controller the layer leaves no line of its own; the scene below is still told that
    // it has the focus again.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"StageA:refocus"}));
    ExpectLive({"StageA"}, "after the bare layer");

    // As a main scene it still fades in, and the next request is served.
    Manager::Load("Bare");
    // No controller can report that it is shown, so the fade must finish without one; otherwise
    // the next Load would never be served.
    ASSERT_TRUE(RunUntilIdle()) << "the fade never lifted from a main scene without a controller";
    EXPECT_EQ(Manager::stackCount(), 1);
    Manager::Load("StageB");
    ASSERT_TRUE(RunUntilIdle());
    ExpectLive({"StageB"}, "after the bare main scene");
}

TEST_F(Stack, RequestsThatCannotBeServedSaySoAndLeaveTheScreenAnswering) {
    Begin();
    struct Case {
        const char* what;
        std::function<void()> request;
        const char* error;
        std::vector<std::string> journal;
    };
    // Broken names a scene file that fails its checks when it is loaded.
    const Case cases[] = {
        {"Load of an unknown scene",
         [] { Manager::Load("Nowhere"); },
         "Manager.Load: no scene named \"Nowhere\"",
         {}},
        {"Add of an unknown scene",
         [] { Manager::Add("Nowhere"); },
         "Manager.Add: no scene named \"Nowhere\"",
         {}},
        {"Load of a broken scene",
         [] { Manager::Load("Broken"); },
         "scene \"Broken\" did not load",
         {"StageA:hidden", "StageA:shown"}},
        {"Add of a broken scene", [] { Manager::Add("Broken"); }, "scene \"Broken\" did not load", {}},
    };
    // Each case leaves StageA alone on the stack, which is where the next begins. An unknown name
    // is refused before anything changes, hence the empty journals. A broken main scene is
    // discovered after the old one was hidden, so StageA is hidden and then shown again.
    for (const Case& c : cases) {
        journal.lines.clear();
        // A fresh capture per case, so an error logged by an earlier one cannot satisfy this
        // check.
        LogCapture log;
        c.request();
        EXPECT_TRUE(RunUntilIdle()) << c.what;
        EXPECT_TRUE(log.HasError(c.error)) << c.what;
        EXPECT_EQ(journal.lines, c.journal) << c.what;
        ExpectLive({"StageA"}, c.what);
    }
}

TEST_F(Stack, CloseOnTheBottomSceneKeepsIt) {
    Begin();
    LogCapture log;
    Manager::Close();
    // Gives a hide that was wrongly started ten frames to show up in the journal.
    Frames(10);
    EXPECT_TRUE(log.HasMessage("the bottom scene stays"));
    EXPECT_TRUE(journal.lines.empty()) << "the bottom scene was hidden";
    ExpectLive({"StageA"}, "after Close on the bottom");
}

TEST_F(Stack, ScenesLoadedPastTheStackNeitherStealNorStallItsRequests) {
    // Scenes the engine loads by itself (a script's load, a scene opened by code), while a request
    // is under way or while nothing is.
    Begin();
    // What the manager is busy with when the engine loads a scene behind its back.
    enum class During { Nothing, Show, Hide };
    struct Case {
        const char* what;
        During during;
        const char* scene;
        LoadMode mode;
        std::vector<std::string> journal, stack;
    };
    const Case cases[] = {
        // The hidden scene goes by its own identity; the one that arrived on top of it stays.
        {"a layer added during a hide",
         During::Hide,
         "PanelB",
         LoadMode::Additive,
         {"PanelB:active", "PanelA:hidden", "PanelA onHidden", "PanelB:shown"},
         {"StageA", "PanelB"}},
        // The layer being shown went with the single load; its show no longer holds the shield.
        {"a main scene loaded during a show",
         During::Show,
         "StageB",
         LoadMode::Single,
         {"PanelA:active setup", "StageB:active", "StageB:shown"},
         {"StageB"}},
        // With nothing under way they are shown, and told so, as if requested.
        {"a main scene loaded while idle",
         During::Nothing,
         "StageB",
         LoadMode::Single,
         {"StageB:active", "StageB:shown"},
         {"StageB"}},
        {"a layer loaded while idle",
         During::Nothing,
         "PanelB",
         LoadMode::Additive,
         {"PanelB:active", "PanelB:shown"},
         {"StageA", "PanelB"}},
    };
    for (const Case& c : cases) {
        // Replaces whatever the previous case left, layers included, so that each case starts from
        // StageA alone.
        Manager::Load("StageA");
        ASSERT_TRUE(RunUntilIdle());
        journal.lines.clear();
        if (c.during == During::Hide) {
            Open("PanelA");
            // Open has written its own lines by now; the expected journal starts at the Close.
            journal.lines.clear();
            Manager::Close();
        }
        // The callback must not run: the single load removes PanelA before its show is over, so
        // "PanelA onShown" is absent from the expected journal.
        if (c.during == During::Show)
            Manager::Add("PanelA", std::string("setup"), [this] { journal.Add("PanelA onShown"); });
        if (c.during != During::Nothing) {
            ASSERT_TRUE(RunUntil([] { return Animating("PanelA"); })) << c.what;
        }
        // Goes to the engine directly and carries no payload, which is why the expected "active"
        // lines end without a word after them.
        SceneManager::Current().Load(c.scene, c.mode);
        // One frame is enough for the manager to notice the foreign scene and raise or keep the
        // shield.
        Frames(1);
        EXPECT_TRUE(Manager::IsActiveShield()) << c.what << ": input reached a scene still changing";
        ASSERT_TRUE(RunUntilIdle()) << c.what;
        EXPECT_EQ(journal.lines, c.journal) << c.what;
        ExpectLive(c.stack, c.what);
    }
}
