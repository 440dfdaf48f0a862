// The device back key in every state of the screen stack: it reaches the top scene only when
// nothing is under way, and no press leaves the game without a scene that answers.
#include "StackFixture.h"

using namespace wag;
using namespace wag::test;

namespace {

// One row of the table: a state to reach, the presses made in it, and what must follow. The
// journal is compared whole, so a missing ":back" line asserts that the press was ignored.
struct BackCase {
    std::string name;
    std::function<void(StackFixture&)> reach; // brings the game into the state
    int presses;                              // two frames apart
    std::function<void()> after;              // once the presses are in
    std::vector<std::string> journal;         // from the state on
    std::vector<std::string> stack;
    // Null means that no error at all may be logged.
    const char* error = nullptr; // the one error the state itself logs
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKey : public StackFixture, public ::testing::WithParamInterface<BackCase> {};

std::vector<BackCase> BackCases() {
    using F = StackFixture;
    return {
        {"BottomSceneIdle", [](F&) {}, 1, {}, {"StageA:back"}, {"StageA"}},
        {"LayerOnTopIdle",
         [](F& f) { f.Open("PanelA"); },
         1,
         {},
         {"PanelA:back", "PanelA:hidden", "PanelA onHidden", "StageA:refocus"},
         {"StageA"}},
        {"DuringFadeOut",
         [](F& f) {
             // The fade-out lasts 6 frames, so after 2 the old scene is still being covered and
             // has not yet been told it is hidden.
             Manager::Load("StageB");
             f.Frames(2);
             ASSERT_EQ(f.State(), ShieldState::SHIELD_FADE_OUT);
         },
         1,
         {},
         {"StageA:hidden", "StageB:active", "StageB:shown"},
         {"StageB"}},
        {"WhileTheMainSceneLoads",
         [](F& f) {
             Manager::Load("StageB");
             // StageA's "hidden" line is written before this state and cleared with the setup, so
             // the expected journal starts at StageB.
             ASSERT_TRUE(f.RunUntil([&] { return f.State() == ShieldState::SCENE_LOADING; }));
         },
         1,
         {},
         {"StageB:active", "StageB:shown"},
         {"StageB"}},
        {"DuringFadeIn",
         [](F& f) {
             Manager::Load("StageB");
             ASSERT_TRUE(f.RunUntil([&] { return f.State() == ShieldState::SHIELD_FADE_IN; }));
         },
         1,
         {},
         {"StageB:shown"},
         {"StageB"}},
        {"WhileALayerLoads",
         [](F&) { Manager::Add("PanelA"); },
         1,
         {},
         {"PanelA:active", "PanelA:shown"},
         {"StageA", "PanelA"}},
        {"DuringShow",
         [](F& f) {
             Manager::Add("PanelA");
             // The show lasts 0.05 s, about 3 frames, so waiting for the animation itself lands
             // the press inside it.
             ASSERT_TRUE(f.RunUntil([] { return F::Animating("PanelA"); }));
         },
         1,
         {},
         {"PanelA:shown"},
         {"StageA", "PanelA"}},
        {"DuringHide",
         [](F& f) {
             f.Open("PanelA");
             Manager::Close();
             ASSERT_TRUE(f.RunUntil([] { return F::Animating("PanelA"); }));
         },
         1,
         {},
         {"PanelA:hidden", "PanelA onHidden", "StageA:refocus"},
         {"StageA"}},
        {"UnderTheLoadingOverlay",
         [](F&) { Manager::LoadingAnimation(true); },
         1,
         [] { Manager::LoadingAnimation(false); },
         {},
         {"StageA"}},
        {"AfterTheOverlayHidItself",
         [](F& f) {
             Manager::LoadingAnimation(true, 1); // seconds until it switches itself off
             // One second is 60 frames; 70 leaves the overlay gone, and the key must reach StageA
             // again.
             f.Frames(70);
         },
         1,
         {},
         {"StageA:back"},
         {"StageA"}},
        {"LayerWithoutAControllerOnTop",
         [](F& f) {
             // This layer has no page to write a "back" line. The press still removes it, and
             // StageA is refocused without receiving the key itself.
             Manager::Add("Bare");
             ASSERT_TRUE(f.RunUntilIdle());
         },
         1,
         {},
         {"StageA:refocus"},
         {"StageA"},
         "has no Controller"},
        {"SecondPressDuringTheFirstOnesHide",
         [](F& f) {
             f.Open("PanelA");
             // The second press comes two frames after the first, while PanelB is still hiding. It
             // must be dropped, or PanelA would close as well.
             f.Open("PanelB");
         },
         2,
         {},
         {"PanelB:back", "PanelB:hidden", "PanelB onHidden", "PanelA:refocus"},
         {"StageA", "PanelA"}},
    };
}

} // namespace

TEST_P(BackKey, ReachesTheTopOnlyWhenNothingIsUnderWay) {
    const BackCase& c = GetParam();
    Begin();
    // Capturing starts after the opening scene has settled but before the state is reached, so
    // errors logged on the way into the state are counted.
    LogCapture log;
    c.reach(*this);
    // Drops the lines written while reaching the state, leaving only what follows the presses.
    journal.lines.clear();
    for (int i = 0; i < c.presses; ++i) {
        input.Back();
        Frames(2);
    }
    if (c.after) {
        // Gives the press a few more frames to be answered wrongly while the state still holds,
        // before it is lifted.
        Frames(3);
        c.after();
    }
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(journal.lines, c.journal);
    EXPECT_EQ(log.ErrorCount(), c.error ? 1u : 0u);
    if (c.error) {
        EXPECT_TRUE(log.HasError(c.error));
    }
    // This sends a back press of its own and may close the top layer, so it has to follow the
    // journal comparison.
    ExpectLive(c.stack, c.name);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(States, BackKey, ::testing::ValuesIn(BackCases()),
                         [](const auto& p) { return p.param.name; });
