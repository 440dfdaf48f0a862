// The clip player's controls: switching clips, speed, normalised time with a one-off pose, wrap
// override, play on enable, real-time clips while the game is paused, and pausing by disabling.
#include "AnimTestKit.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace wag::test {
namespace {

// Runs ClipPlayer through whole engine frames and judges it by the object's local x. MakePlayer
// gives a player two one-second clips, A from 0 to 10 and B from 100 to 110, so x tells both which
// clip wrote the pose and how far it had got: at 1/60 s a frame, 30 frames of A give 5. The tests
// that need clip files on disk change the resource root, which is shared by the whole program, and
// set it back on their last line.
class ClipPlayerTest : public AnimTest {
protected:
    ClipPlayer* MakePlayer(const char* name) {
        SceneObject* o = engine.CreateObject(name);
        auto* p = o->AddComponent<ClipPlayer>();
        p->AddClip(ClipFrom(SlideJson(0, 10)), "A");
        p->AddClip(ClipFrom(SlideJson(100, 110)), "B");
        return p;
    }
};

TEST_F(ClipPlayerTest, PlaySwitchesClipsKeepsARunningOneAndStopRewinds) {
    LogCapture log;
    ClipPlayer* p = MakePlayer("Box");
    SceneObject* o = &p->Object();
    EXPECT_EQ(p->DefaultState()->Name(), "A") << "the first clip added is the default";
    ASSERT_TRUE(p->Play());
    Frames(30);
    EXPECT_NEAR(X(o), 5, 1e-3f);
    ASSERT_TRUE(p->Play("B"));
    EXPECT_FALSE(p->IsPlaying("A"));
    // Switching to B rewinds A, so the 0.5 s that A had run is gone.
    EXPECT_EQ(p->State("A")->time, 0);
    Frames(30);
    EXPECT_NEAR(X(o), 105, 1e-3f);
    p->Play("B"); // already playing: goes on
    // 30 and 6 frames of B make 0.6 s, hence 106; a restart by the second Play would give 101.
    Frames(6);
    EXPECT_NEAR(X(o), 106, 1e-3f);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->State("B")->NormalizedTime(), 0);
    Frames(3);
    EXPECT_NEAR(X(o), 106, 1e-3f) << "a stopped player writes nothing";
    EXPECT_FALSE(p->Play("C"));
    EXPECT_TRUE(log.HasError("no clip \"C\""));
}

TEST_F(ClipPlayerTest, NormalisedTimeSampleAndSpeed) {
    ClipPlayer* p = MakePlayer("Panel");
    SceneObject* o = &p->Object();
    // The first pose of a clip, applied at once without playing it.
    p->Play("A");
    p->State("A")->SetNormalizedTime(0.5);
    // Writes the pose at the time set by hand, with no frame run. Stop then rewinds the state but
    // leaves x at 5.
    p->Sample();
    p->Stop();
    EXPECT_NEAR(X(o), 5, 1e-4f);
    Frames(2);
    EXPECT_NEAR(X(o), 5, 1e-4f);

    ClipState* b = p->State("B");
    b->speed = 2;
    p->Play("B");
    // 15 frames are 0.25 s, which speed 2 turns into half of the one-second clip.
    Frames(15);
    EXPECT_NEAR(b->NormalizedTime(), 0.5, 1e-4);
    EXPECT_NEAR(X(o), 105, 1e-3f);
    // 31 frames in all, one more than the clip needs at this speed, so rounding in the summed
    // steps can't leave it short of its end.
    Frames(16);
    EXPECT_FALSE(p->IsPlaying()) << "twice as fast, done in half the time";
    EXPECT_EQ(X(o), 110);
}

TEST_F(ClipPlayerTest, PlaysOnEnableWithTheWrapOverride) {
    Resources::SetRoot(WAGWELL_TEST_DATA_DIR);
    SceneObject* o = nullptr;
    ClipPlayer* p = nullptr;
    {
        Engine::HookHold hold(engine); // fields first, as a template sets them
        o = engine.CreateObject("Door");
        p = o->AddComponent<ClipPlayer>();
        p->m_Clip = AssetRef<AnimationClip>("Anim/Slide"); // a loop, 0 to 4 over 2 s
        p->m_WrapMode = WrapMode::Once;
    }
    // The hold has ended and the fields are set, so enabling finds the clip and wrap to start
    // with.
    engine.ActivateTree(*o);
    EXPECT_TRUE(p->IsPlaying("Slide"));
    Frames(30);
    EXPECT_NEAR(X(o), 1, 1e-3f);
    // 160 frames are about 2.67 s. The file's own loop would be in its second pass, near 1.33 and
    // still playing; the override ends it at 4.
    Frames(130);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(X(o), 4);
    Resources::SetRoot(WAGWELL_RESOURCES_DIR);
}

TEST_F(ClipPlayerTest, RealTimeClipsRunWhileTheGameIsPaused) {
    ClipPlayer* game = MakePlayer("Level");
    ClipPlayer* real = MakePlayer("Screen");
    real->m_UnscaledTime = true;
    game->Play("A");
    real->Play("A");
    engine.GetClock().timeScale = 0;
    Frames(30);
    EXPECT_EQ(X(&game->Object()), 0);
    EXPECT_NEAR(X(&real->Object()), 5, 1e-3f);
}

TEST_F(ClipPlayerTest, DisablingOrDeactivatingPausesWhereItIs) {
    ClipPlayer* p = MakePlayer("Fan");
    SceneObject* o = &p->Object();
    p->Play("A");
    Frames(15);
    p->SetEnabled(false);
    Frames(20);
    EXPECT_NEAR(X(o), 2.5f, 1e-3f);
    p->SetEnabled(true); // plays the default clip on enable: it is still running, so it goes on
    o->SetActive(false);
    Frames(20);
    o->SetActive(true);
    // 15 frames before the pauses and 15 after make 0.5 s of clip time; the 40 paused frames add
    // nothing.
    Frames(15);
    EXPECT_NEAR(X(o), 5, 1e-3f);
}

} // namespace
} // namespace wag::test

namespace wag::test {
namespace {

TEST_F(ClipPlayerTest, TemplatesSetPlayerAndMachineFieldsByName) {
    Resources::SetRoot(WAGWELL_TEST_DATA_DIR);
    LogCapture log;
    auto t = Templates::FromText(R"({"name": "Worm", "components": [
        {"type": "ClipPlayer", "m_Clip": "Anim/Slide", "m_WrapMode": "once", "m_UnscaledTime": true},
        {"type": "StateMachine", "m_Controller": "Anim/Pet", "m_Speed": 2, "enabled": false}]})",
                                 "Worm.json");
    ASSERT_TRUE(t) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    SceneObject* o = Templates::Instantiate(*t);
    auto* p = o->GetComponent<ClipPlayer>();
    auto* sm = o->GetComponent<StateMachine>();
    EXPECT_TRUE(p->IsPlaying("Slide"));
    EXPECT_EQ(p->State("Slide")->EffectiveWrap(), WrapMode::Once);
    EXPECT_TRUE(p->m_UnscaledTime);
    EXPECT_FLOAT_EQ(sm->m_Speed, 2);
    // The machine is disabled in the template, yet it already stands in its controller's first
    // state.
    EXPECT_TRUE(sm->IsInState("Happy"));
    // A clip that can't be loaded fails the whole template, and the error names the template file.
    EXPECT_FALSE(Templates::FromText(R"({"components": [{"type": "ClipPlayer", "m_Clip": "Anim/Nowhere"}]})",
                                     "Lost.json"));
    EXPECT_TRUE(log.HasError("Lost.json"));
    Resources::SetRoot(WAGWELL_RESOURCES_DIR);
}

} // namespace
} // namespace wag::test
