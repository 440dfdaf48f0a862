// What the manager object puts on screen: the fade as drawn, the see-through touch shield, the
// loading overlay, the cameras, full-screen layers and the start-up routine.
#include "StackFixture.h"

#include "engine/ui/UiEventSystem.h"

using namespace wag;
using namespace wag::test;
using Lumo::View::CameraDestroyer;
using Lumo::View::DontChangeCanvasCamera;

// Looks at the shield in two independent ways: what a touch at the screen centre hits, and what
// alpha is drawn. The touch shield needs both, since it blocks input while drawing nothing.
class Shield : public StackFixture {
protected:
    // Both the hit and the shield reference can be empty, so they are checked before use.
    // Comparing object addresses means a hit on a scene's own image does not count.
    bool TouchHitsShield() {
        auto hit = UiEventSystem::Of(engine).Raycast(Centre());
        return hit && Object().m_Shield && hit->object == &Object().m_Shield->Object();
    }
    struct Drawn {
        ShieldState state;
        // Empty when no shield is drawn, which is the expected result for the see-through touch
        // shield and for the shield when it is off.
        std::optional<float> alpha;
    };
    Drawn Now() { return {State(), DrawnShieldAlpha()}; }
};

TEST_F(Shield, FadeDrawsItsConfiguredCurvesFromClearToCoverAndBack) {
    Begin();
    // The test manager object fades out on easeInQuad and in on linear, in (0.2, 0.4, 0.6).
    const int out = int(FADE_OUT * 60 + 0.5f), in = int(FADE_IN * 60 + 0.5f);
    // Holds one entry per frame, beginning with the first frame after Load. Durations become frame
    // counts at 60 per second, and the added 0.5 rounds to the nearest frame: 0.2 s gives 12.5,
    // cut to 12.
    std::vector<Drawn> expected;
    // The quadratic curve is (k / out) squared, so halfway through the alpha is 0.25, not 0.5. The
    // loop stops before k reaches out because that frame is already the full cover, listed next as
    // SCENE_LOADING.
    for (int k = 1; k < out; ++k)
        expected.push_back({ShieldState::SHIELD_FADE_OUT, float(k * k) / float(out * out)});
    expected.push_back({ShieldState::SCENE_LOADING, 1.0f});  // covered while the scene loads
    expected.push_back({ShieldState::SHIELD_FADE_IN, 1.0f}); // the fade-in starts from the cover
    // Frame 0 of the fade-in is the full cover pushed above, so k starts at 1: with 10 frames the
    // first step is 0.9. The step that would reach 0 is the frame where the shield is already off.
    for (int k = 1; k < in; ++k)
        expected.push_back({ShieldState::SHIELD_FADE_IN, 1.0f - float(k) / float(in)});
    expected.push_back({ShieldState::SHIELD_OFF, std::nullopt});

    // A fade-in of 0 leaves the image at its covering colour, hidden: the next fade must not start
    // from there.
    Manager::SetSceneFadeInDuration(0);
    Manager::Load("StageB");
    ASSERT_TRUE(RunUntilIdle());
    // Restored before the next Load, because the expected list counts on a fade-in of this length.
    Manager::SetSceneFadeInDuration(FADE_IN);
    Manager::Load("StageA");
    EXPECT_FALSE(DrawnShieldAlpha()) << "the fade-out starts clear";
    // Touches are blocked from the call itself, although nothing is drawn yet.
    EXPECT_TRUE(TouchHitsShield());
    for (size_t i = 0; i < expected.size(); ++i) {
        Frames(1);
        const Drawn d = Now();
        EXPECT_EQ(d.state, expected[i].state) << "frame " << i + 1;
        // This has to be fatal: the next block dereferences both values after testing only one of
        // them.
        ASSERT_EQ(d.alpha.has_value(), expected[i].alpha.has_value()) << "frame " << i + 1;
        if (d.alpha) {
            EXPECT_NEAR(*d.alpha, *expected[i].alpha, 1e-5) << "frame " << i + 1;
        }
        if (d.state == ShieldState::SCENE_LOADING) {
            // The cover is the fade colour over the whole screen, above every scene.
            const UiQuad q = ShieldQuads().front();
            EXPECT_EQ(glm::vec3(q.color.r, q.color.g, q.color.b), glm::vec3(0.2f, 0.4f, 0.6f));
            EXPECT_EQ(q.corners[0], glm::vec2(0));
            // Corners 0 and 2 are opposite, so the origin and the full pixel size together prove
            // that the whole screen is covered.
            EXPECT_EQ(q.corners[2], glm::vec2(engine.Service<Screen>().sizePx));
            // The last canvas in draw order is painted over all the others.
            EXPECT_EQ(UiSystem::Of(engine).CanvasesInDrawOrder().back(), Object().m_Canvas.Get());
        }
    }
    EXPECT_FALSE(Object().m_Shield->Object().ActiveSelf());
}

TEST_F(Shield, TouchShieldIsDrawnSeeThroughAndStillTakesTheTouch) {
    Begin();
    // A fade-in of 0 leaves the shield image at its covering colour, hidden.
    Manager::SetSceneFadeInDuration(0);
    Manager::Load("StageB");
    ASSERT_TRUE(RunUntilIdle());
    Manager::Add("PanelA");
    for (int frame = 0; Manager::IsActiveShield(); ++frame) {
        // Stops the loop if the shield never comes down. Frame 0 is examined before time moves, so
        // the first look is at the state Add itself leaves.
        ASSERT_LT(frame, 60);
        EXPECT_EQ(State(), ShieldState::SHIELD_ON) << "frame " << frame;
        EXPECT_FALSE(DrawnShieldAlpha()) << "frame " << frame << ": the touch shield shows";
        EXPECT_TRUE(TouchHitsShield()) << "frame " << frame << ": a touch got through";
        Frames(1);
    }
    // With the shield gone, the same centre touch reaches the new panel.
    EXPECT_EQ(TouchedAtCentre(), "PanelA face");
}

TEST_F(Shield, RaisingOrLoweringTheShieldDuringAFadeLeavesTheFadeAlone) {
    Begin();
    Manager::Load("StageB");
    Frames(2);
    const int out = int(FADE_OUT * 60 + 0.5f), in = int(FADE_IN * 60 + 0.5f);
    struct Phase {
        ShieldState state;
        // Two frames have run when the fade-out is checked, so the next one is k = 3 and gives 9 /
        // (out * out). The fade-in is caught on its full-cover frame, so one frame later it is 1 -
        // 1 / in.
        float alphaNext; // drawn one frame after the calls below
    };
    // Three frames into the fade-out; one frame into the fade-in.
    const Phase phases[] = {
        {ShieldState::SHIELD_FADE_OUT, float(3 * 3) / float(out * out)},
        {ShieldState::SHIELD_FADE_IN, 1.0f - 1.0f / float(in)},
    };
    for (const Phase& p : phases) {
        ASSERT_TRUE(RunUntil([&] { return State() == p.state; }));
        const auto before = DrawnShieldAlpha();
        // Neither call may take over the state while a fade owns the shield. ShieldOff in
        // particular must not drop the cover, so Active stays true below.
        Object().ShieldOn();
        Object().ShieldOff();
        Manager::Add("PanelA"); // waits for the fade
        EXPECT_EQ(State(), p.state);
        EXPECT_TRUE(Object().Active());
        // No frame has run since the first reading, so any change would come from the calls
        // themselves.
        EXPECT_EQ(DrawnShieldAlpha(), before);
        Frames(1);
        EXPECT_EQ(State(), p.state);
        ASSERT_TRUE(DrawnShieldAlpha());
        EXPECT_NEAR(*DrawnShieldAlpha(), p.alphaNext, 1e-5) << "the fade did not go on along its curve";
    }
    ASSERT_TRUE(RunUntilIdle());
    // The loop adds PanelA once per phase. Both requests wait for the fade to end and neither is
    // merged with the other, so two copies sit on StageB.
    ExpectLive({"StageB", "PanelA", "PanelA"}, "two adds made during the fades");
}

TEST_F(Shield, LoadingOverlayCoversAsAShieldAndTakesItsDelay) {
    Begin();
    auto* overlay = engine.FindObjectOfType<LoadingController>(true);
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->Object().ActiveSelf()) << "arrives hidden";
    EXPECT_EQ(overlay->Canvas()->m_SortingOrder, 98);
    Manager::LoadingAnimation(true, 1); // it switches itself off after one second
    EXPECT_TRUE(overlay->Object().ActiveSelf());
    EXPECT_TRUE(Manager::IsActiveShield());
    EXPECT_EQ(Manager::stackCount(), 1) << "the overlay is not a screen of the stack";
    int frames = 0;
    // The frame limit ends the loop even if the overlay never hides itself.
    while (overlay->Object().ActiveSelf() && frames < 120) {
        EXPECT_TRUE(Manager::IsActiveShield());
        Frames(1);
        ++frames;
    }
    // One second is 60 frames. The small margin allows for which frame starts and ends the count.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
    EXPECT_FALSE(Manager::IsActiveShield()) << "the overlay hid itself but still counts as shown";

    Manager::LoadingAnimation(true); // no delay: it stays until told
    // Twice the earlier delay, so a timer left over from the first call would show up here.
    Frames(120);
    EXPECT_TRUE(overlay->Object().ActiveSelf());
    EXPECT_TRUE(Manager::IsActiveShield());
    Manager::LoadingAnimation(false);
    EXPECT_FALSE(overlay->Object().ActiveSelf());
    ExpectLive({"StageA"}, "after the overlay");
}

TEST_F(Shield, BackgroundCameraDrawsOnlyWhenTheMainSceneHasNoCamera) {
    Begin();
    Camera* bg = Object().m_BgCamera.Get();
    ASSERT_TRUE(bg);
    struct Step {
        const char* main;
        bool bgOn;
    };
    // StageA brings its own camera, StageB none; a layered scene on top never changes it.
    for (const Step s : {Step{"StageA", false}, Step{"StageB", true}, Step{"StageA", false}}) {
        // StageA is already loaded in the first step, so nothing is loaded then. Later steps do
        // load, which also clears the panel the previous step left open.
        if (!Find(s.main)) Manager::Load(s.main);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(bg->Object().ActiveSelf(), s.bgOn) << s.main;
        Open("PanelA");
        EXPECT_EQ(bg->Object().ActiveSelf(), s.bgOn) << s.main << " under a layer";
    }
    // Looked up again because the StageA from the first step was unloaded when StageB replaced it.
    Camera* own = Find("StageA")->Camera();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Object().GetComponents<CameraDestroyer>().size(), 1u);
}

TEST_F(Shield, OnlyAFullScreenLayerSwitchesTheSceneDirectlyBelowItOff) {
    Begin();
    struct Case {
        std::vector<std::string> open;
        const char* below;
        bool belowOff;
    };
    // The last case has three scenes: FullPanel switches off PanelA below it, while StageA at the
    // bottom must stay on.
    const Case cases[] = {
        {{"PanelA"}, "StageA", false},
        {{"FullPanel"}, "StageA", true},
        {{"PanelA", "FullPanel"}, "PanelA", true},
    };
    for (const Case& c : cases) {
        const std::string label = c.open.back() + " over " + c.below;
        // Loading afresh clears whatever the previous case left on the stack.
        Manager::Load("StageA");
        ASSERT_TRUE(RunUntilIdle());
        for (const auto& name : c.open)
            Open(name);
        Page* below = Find(c.below);
        ASSERT_TRUE(below) << label;
        EXPECT_EQ(below->Object().ActiveSelf(), !c.belowOff) << label;
        // When the scene below is StageA itself, the second half makes this pass, so the check
        // only bites in the three-scene case.
        EXPECT_TRUE(Find("StageA")->Object().ActiveSelf() || std::string(c.below) == "StageA")
            << label << ": only the scene directly below goes off";
        Manager::Close();
        // Checked before any frame runs, so the scene below is visible while the layer above is
        // still closing.
        EXPECT_TRUE(below->Object().ActiveSelf()) << label << ": on again as the close starts";
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_TRUE(below->Object().ActiveSelf()) << label;
    }
}

TEST(StartUp, CanvasesTakeTheUiCameraAndTheDragThresholdFollowsDensity) {
    RegisterAllTypes();
    struct Case {
        float dpi;
        // The values fit 10 pixels per 160 dpi, cut to whole pixels: 401 dpi gives 25.06, so 25,
        // while 80 dpi would give 5 and is held at 10.
        float threshold;
    };
    // Never below its base of 10 pixels, whole pixels above it.
    for (const Case c : {Case{80, 10}, Case{160, 10}, Case{240, 15}, Case{320, 20}, Case{401, 25}}) {
        SCOPED_TRACE("dpi " + std::to_string(c.dpi));
        // Manager's state is static, so it is cleared before each new engine to keep one case from
        // reaching into the last one's objects.
        Manager::ResetForTests();
        Engine e({.deterministic = true, .headless = true});
        // Set before the manager object is requested, so its start-up sees this case's density.
        e.Service<Screen>().dpi = c.dpi;
        // Canvases already in the scene when the stack starts.
        auto* plain = e.CreateObject("Plain")->AddComponent<Canvas>();
        auto* asleep = e.CreateObject("Asleep")->AddComponent<Canvas>();
        // An inactive canvas must be taken over as well, or it would have the wrong camera when
        // switched on later.
        asleep->Object().SetActive(false);
        auto* marked = e.CreateObject("Marked")->AddComponent<Canvas>();
        marked->Object().AddComponent<DontChangeCanvasCamera>();
        auto* world = e.CreateObject("World")->AddComponent<Canvas>();
        world->m_RenderMode = CanvasRenderMode::World;
        ManagerObject* o = Manager::Object();
        ASSERT_TRUE(o);
        // Its own canvas, where the shield is drawn, takes the UI camera even when marked.
        o->m_Canvas->Object().AddComponent<DontChangeCanvasCamera>();
        // Raised by hand before the first frame, so the final state check shows that the start-up
        // routine lowers it.
        o->ShieldOn();
        for (int i = 0; i < 3; ++i)
            e.RunFrame();
        Camera* ui = o->UICamera();
        ASSERT_TRUE(ui);
        for (Canvas* taken : {plain, asleep, o->m_Canvas.Get()}) {
            EXPECT_EQ(taken->m_RenderMode, CanvasRenderMode::Camera) << taken->Object().Name();
            EXPECT_EQ(taken->m_Camera.Get(), ui) << taken->Object().Name();
        }
        // Nothing here sets this canvas's mode, so Overlay is what it was created with. The marker
        // must leave both mode and camera untouched.
        EXPECT_EQ(marked->m_RenderMode, CanvasRenderMode::Overlay);
        EXPECT_FALSE(marked->m_Camera);
        EXPECT_EQ(world->m_RenderMode, CanvasRenderMode::World);
        EXPECT_FALSE(world->m_Camera);
        EXPECT_EQ(UiEventSystem::Of(e).DragThreshold(), c.threshold);
        EXPECT_EQ(o->GetState(), ShieldState::SHIELD_OFF) << "the start-up lowers a shield left up";
        EXPECT_FALSE(o->Active());
    }
    // The last engine is destroyed by now, so this keeps static state from leaking into later
    // tests.
    Manager::ResetForTests();
}
