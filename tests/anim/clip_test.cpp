// Clips on a clip player: poses over time under each wrap mode, curves on children and custom
// properties, the active flag, events, and malformed clip files.
#include "AnimTestKit.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <glm/gtc/epsilon.hpp>

namespace wag::test {
namespace {

// Plays inline clips for a given number of frames and checks what they leave behind: the pose,
// child and custom properties, the active flag and the number of event calls. Tables of cases feed
// the parameterised tests, and a separate group hands malformed JSON to the parser, which must
// return null and log one error. Frame counts stand for time at 1/60 s each; where a case nears a
// clip's end it leaves a few frames of margin. The last test loads clips by path and changes the
// shared resource root while it does so.
struct WrapCase {
    const char* wrap;
    int frames;
    float x;
    bool playing;
};

// Each case gets a fresh fixture and so its own engine; no clip time carries over from the case
// before.
class ClipWrapTest : public AnimTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ClipWrapTest, PoseAndPlayingFollowTheWrap) {
    const WrapCase& c = GetParam();
    SceneObject* o = engine.CreateObject("Box");
    auto* player = o->AddComponent<ClipPlayer>();
    player->AddClip(ClipFrom(SlideJson(0, 10, 1, c.wrap)), "Slide");
    ASSERT_TRUE(player->Play("Slide"));
    Frames(c.frames);
    // For loop, 66 frames are 0.1 s into the second pass, so x is 1. At the same moment once and
    // clampForever both show 10, but clampForever still counts as playing.
    EXPECT_NEAR(X(o), c.x, 1e-3f);
    EXPECT_EQ(player->IsPlaying("Slide"), c.playing);
}

// 1.1 s is 66 frames; a play-once clip stops on its end pose and keeps it.
INSTANTIATE_TEST_SUITE_P(Wraps, ClipWrapTest,
                         ::testing::Values(WrapCase{"once", 30, 5, true}, WrapCase{"once", 66, 10, false},
                                           WrapCase{"once", 120, 10, false}, WrapCase{"loop", 66, 1, true},
                                           WrapCase{"loop", 150, 5, true},
                                           WrapCase{"clampForever", 66, 10, true}));

TEST_F(AnimTest, CurvesReachChildrenByPathAndDriveEveryKindOfProperty) {
    // Starts outside the curve's range of 0 to 4, so a setter that was not called can't pass for a
    // result.
    float glow = -1;
    // Must come before the clip is parsed, because the parser rejects property names it doesn't
    // know. The setter keeps a reference to the local, so the clip must not play after this test
    // returns.
    AnimProperties::Register("test.glow", [&glow](SceneObject&, float v) { glow = v; });
    SceneObject* root = engine.CreateObject("Pet");
    SceneObject* hand = engine.CreateObject("Hand", engine.CreateObject("Arm", root));
    auto* player = root->AddComponent<ClipPlayer>();
    // Paths start below the player's object: "Arm/Hand" leaves out "Pet", and a curve with no path
    // drives the player's own object. The last curve's path matches no object, and the other
    // curves must play regardless.
    player->AddClip(ClipFrom(R"({"curves": [
        {"path": "Arm/Hand", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Arm/Hand", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]},
        {"property": "test.glow", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 4}]},
        {"property": "position", "step": true, "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [8, 0, 0]}]},
        {"path": "Nobody/Here", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})"),
                    "Wave");
    player->Play("Wave");
    // Halfway between the keys: 45 of 90 degrees, scale 2 between 1 and 3, glow 2 between 0 and 4.
    Frames(30);
    EXPECT_NEAR(hand->GetTransform().LocalEulerAngles().y, 45, 0.1f);
    EXPECT_NEAR(hand->GetTransform().LocalScale().x, 2, 1e-3f);
    EXPECT_NEAR(glow, 2, 1e-3f);
    EXPECT_EQ(X(root), 0) << "a stepped curve holds its key until the next";
    // 66 frames in all, past the key at 1 s, so the stepped curve has jumped to 8.
    Frames(36);
    EXPECT_EQ(X(root), 8);
}

TEST_F(AnimTest, ActiveFlagIsSteppedOnAndOff) {
    SceneObject* root = engine.CreateObject("Lamp");
    SceneObject* bulb = engine.CreateObject("Bulb", root);
    auto* player = root->AddComponent<ClipPlayer>();
    player->AddClip(ClipFrom(R"({"curves": [{"path": "Bulb", "property": "active", "keys": [
        {"time": 0, "value": true}, {"time": 0.5, "value": false}, {"time": 1, "value": true}]}]})"),
                    "Blink");
    player->Play("Blink");
    // Frames 15, 28, 36, 50 and 62: clear of the key times, where the sum of 1/60 s steps wobbles.
    const std::pair<int, bool> checks[] = {{15, true}, {13, true}, {8, false}, {14, false}, {12, true}};
    int frame = 0;
    for (const auto& [frames, active] : checks) {
        // Each count is a step from the last check, not a frame number: 15 + 13 + 8 gives frame
        // 36, or 0.6 s, after the key at 0.5 s that turns the bulb off.
        Frames(frames);
        frame += frames;
        EXPECT_EQ(bulb->ActiveSelf(), active) << "at frame " << frame;
    }
}

struct EventCase {
    const char* wrap;
    int frames;
    int pings; // event at 0
    int pongs; // event at 0.25
};

class ClipEventTest : public AnimTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipEventTest, EachEventFiresOncePerPass) {
    const EventCase& c = GetParam();
    SceneObject* o = engine.CreateObject("Worm");
    auto* probe = o->AddComponent<EventProbe>();
    auto* player = o->AddComponent<ClipPlayer>();
    // The events are listed in reverse time order and must still fire by their times. With no
    // curves to measure, the clip states its length.
    player->AddClip(
        ClipFrom(std::string(R"({"length": 0.5, "wrap": ")") + c.wrap +
                 R"(", "events": [{"time": 0.25, "operation": "Pong"}, {"time": 0, "operation": "Ping"}]})"),
        "Wiggle");
    player->Play("Wiggle");
    // With loop and 61 frames, passes begin at 0, 0.5 and 1 s, so Ping fires three times; the
    // third Pong is not due until 1.25 s, frame 75.
    Frames(c.frames);
    EXPECT_EQ(probe->pings, c.pings);
    EXPECT_EQ(probe->pongs, c.pongs);
}

// 0.5 s passes: 58 frames are near the end of the second pass, 61 are into the third.
INSTANTIATE_TEST_SUITE_P(Wraps, ClipEventTest,
                         ::testing::Values(EventCase{"once", 1, 1, 0}, EventCase{"once", 120, 1, 1},
                                           EventCase{"loop", 58, 2, 2}, EventCase{"loop", 61, 3, 2},
                                           EventCase{"clampForever", 120, 1, 1}));

TEST_F(AnimTest, EventsStopWhenOneDestroysTheObjectAndMissingOperationsAreErrors) {
    LogCapture log;
    SceneObject* doomed = engine.CreateObject("Doomed");
    int pings = 0;
    // The probe goes away with its object, so the count is kept in a local that can still be read
    // afterwards.
    doomed->AddComponent<EventProbe>()->pingsOut = &pings;
    auto* player = doomed->AddComponent<ClipPlayer>();
    // Three events at the same time run in list order: Ping counts one, Vanish destroys the
    // object, and the second Ping must be dropped.
    player->AddClip(
        ClipFrom(R"({"events": [{"time": 0.1, "operation": "Ping"}, {"time": 0.1, "operation": "Vanish"},
                                             {"time": 0.1, "operation": "Ping"}]})"),
        "Die");
    player->Play("Die");
    SceneObject* other = engine.CreateObject("Other");
    auto* otherPlayer = other->AddComponent<ClipPlayer>();
    otherPlayer->AddClip(ClipFrom(SlideJson(0, 10)), "Slide");
    otherPlayer->AddClip(ClipFrom(R"({"length": 1, "events": [{"time": 0.1, "operation": "Dance"}]})"),
                         "Lost");
    otherPlayer->Play("Slide");
    // Enabling the state directly leaves Slide running, whereas Play would stop it and rewind it.
    otherPlayer->State("Lost")->enabled = true; // both play at once
    // The raw pointer must not be used once the frames below have run; the reference can be tested
    // for a destroyed object.
    ObjectRef doomedRef(doomed);
    // 9 frames are 0.15 s, so both clips have passed their events at 0.1 s.
    Frames(9);
    EXPECT_EQ(pings, 1) << "the event after the destroying one must not run";
    EXPECT_FALSE(doomedRef);
    EXPECT_TRUE(log.HasError("\"Dance\""));
    Frames(3);
    EXPECT_NEAR(X(other), 2, 1e-3f) << "other players carry on";
    // The missing operation is reported once, and destroying an object from its own event adds no
    // error.
    EXPECT_EQ(log.ErrorCount(), 1u);
}

struct BadClip {
    const char* json;
    const char* error;
};

// Parsing needs no engine, so this doesn't derive from AnimTest.
class BadClipTest : public ::testing::TestWithParam<BadClip> {};

TEST_P(BadClipTest, FailsNamingTheFileAndTheProblem) {
    LogCapture log;
    EXPECT_EQ(AnimationClip::FromText(GetParam().json, "Anim/Bad.anim.json"), nullptr);
    // With exactly one error logged, both searches below must match the same message, and entry 0
    // exists for the failure text.
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError("Anim/Bad.anim.json")) << log.Entries()[0].text;
    EXPECT_TRUE(log.HasError(GetParam().error)) << log.Entries()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadClipTest,
    ::testing::Values(
        BadClip{"{\"curves\": [", "not valid JSON"},
        BadClip{R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})",
                "curve 0: unknown property \"colour\""},
        BadClip{R"({"curves": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]})",
                "array of 3 numbers"},
        BadClip{R"({"curves": [{"property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]},
                                 {"time": 0.5, "value": [1, 1, 1]}]}]})",
                "key 1: keys are out of time order"},
        BadClip{R"({"curves": [{"property": "active", "keys": []}]})", "at least one key"},
        BadClip{R"({"wrap": "bounce"})", "unknown wrap \"bounce\""},
        BadClip{R"({"length": 1, "events": [{"time": 2, "operation": "Ping"}]})", "past the end"}));

TEST(ClipFiles, LoadByPathSharedOnceAndBadFilesNameThemselves) {
    Resources::SetRoot(WAGWELL_TEST_DATA_DIR);
    RegisterAnimationComponents();
    LogCapture log;
    auto slide = AssetRef<AnimationClip>("Anim/Slide").Get();
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->Name(), "Slide");
    EXPECT_EQ(slide->Wrap(), WrapMode::Loop);
    EXPECT_FLOAT_EQ(slide->Length(), 2);
    // The local still holds the clip, so loading the same path must return the same pointer,
    // whether through a reference or directly.
    EXPECT_EQ(AnimationClip::Load("Anim/Slide"), slide) << "one copy while in use";
    EXPECT_EQ(AssetRef<AnimationClip>("Anim/Broken").Get(), nullptr);
    EXPECT_TRUE(log.HasError("Anim/Broken.anim.json"));
    EXPECT_EQ(AssetRef<AnimationClip>("Anim/Absent").Get(), nullptr);
    EXPECT_TRUE(log.HasError("Anim/Absent"));
    Resources::SetRoot(WAGWELL_RESOURCES_DIR);
}

} // namespace
} // namespace wag::test
