// State machines: transitions by trigger, bool and float, exit times, "any" transitions, jumps,
// speed parameters, 1-D blends, crossfades, pausing by disabling, events, and bad controllers.
#include "AnimTestKit.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <functional>

namespace wag::test {
namespace {

// A clip that holds the object at local x (a loop of `length` seconds).
std::string PoseJson(float x, float length = 1, const char* wrap = "loop") {
    // A single key gives the same x at any time, so x shows which state wrote the pose. The length
    // is written out because one key at time 0 spans none.
    return R"({"length": )" + std::to_string(length) + R"(, "wrap": ")" + wrap +
           R"(", "curves": [{"property": "position", "keys": [{"time": 0, "value": [)" + std::to_string(x) +
           ", 0, 0]}]}]}";
}

// The controller most tests here share. Idle, Walk, Run, Hit and End hold x at 0, 1, 2, 3 and 9,
// so a pose identifies its state. Slide moves instead, and Wiggle has an event but no curve. "mul"
// defaults to 1, so Slide runs at normal speed until a test changes it. Hit leaves by time alone,
// while Walk needs both its exit time and isUse.
const std::string PET = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "isUse", "type": "bool"},
                 {"name": "Blend", "type": "float"}, {"name": "dead", "type": "bool"},
                 {"name": "mul", "type": "float", "default": 1}],
  "layers": [{
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": )" +
                        PoseJson(0) + R"(},
      {"name": "Walk", "clip": )" +
                        PoseJson(1) + R"(},
      {"name": "Run", "clip": )" +
                        PoseJson(2) + R"(},
      {"name": "Hit", "clip": )" +
                        PoseJson(3, 0.5, "once") + R"(},
      {"name": "End", "clip": )" +
                        PoseJson(9) + R"(},
      {"name": "Slide", "speedParameter": "mul", "clip": )" +
                        SlideJson(0, 10) + R"(},
      {"name": "Wiggle", "clip": {"length": 0.5, "wrap": "loop", "events": [{"time": 0.25, "operation": "Ping"}]}}
    ],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go", "mode": "if"}]},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isUse", "mode": "if"}]},
      {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Blend", "mode": "greater", "threshold": 1.9}]},
      {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Walk", "to": "Run", "hasExitTime": true, "exitTime": 0.5,
       "conditions": [{"parameter": "isUse", "mode": "if"}]},
      {"from": "any", "to": "End", "conditions": [{"parameter": "dead", "mode": "if"}]}
    ]
  }]
})";

class StateMachineTest : public AnimTest {
protected:
    // Builds the object with a probe for clip events and a machine that stands in its default
    // state as soon as the controller is set, before any frame. It also fills the two fields
    // below, which a second call would point at the new object.
    StateMachine* Make(const std::string& controller = PET) {
        object = engine.CreateObject("Pet");
        probe = object->AddComponent<EventProbe>();
        auto* sm = object->AddComponent<StateMachine>();
        auto ctrl = AnimController::FromText(controller, "Anim/Test.controller.json");
        // An ASSERT can't be used here, since it returns without a value and this function has one
        // to return.
        EXPECT_TRUE(ctrl);
        sm->SetController(ctrl);
        return sm;
    }
    SceneObject* object = nullptr;
    EventProbe* probe = nullptr;
};

struct TransitionCase {
    const char* name;
    std::function<void(StateMachine&)> set;
    const char* state;
    float x;
};

class TransitionTest : public StateMachineTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, ParametersChooseTheNextState) {
    StateMachine* sm = Make();
    EXPECT_EQ(sm->CurrentStateName(), "Idle");
    GetParam().set(*sm);
    // One frame must do for both checks: the transition is taken and the new state's pose is
    // already in x.
    Frames(1);
    EXPECT_EQ(sm->CurrentStateName(), GetParam().state);
    EXPECT_NEAR(X(object), GetParam().x, 1e-5f);
    // GetBool on a trigger tells whether it is still waiting. In the cases that don't set "Go"
    // this holds from the start.
    EXPECT_FALSE(sm->GetBool("Go")) << "a trigger is used up by the transition";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionTest,
    ::testing::Values(TransitionCase{"Nothing", [](StateMachine&) {}, "Idle", 0},
                      TransitionCase{"Trigger", [](StateMachine& s) { s.SetTrigger("Go"); }, "Walk", 1},
                      TransitionCase{"Bool", [](StateMachine& s) { s.SetBool("isUse", true); }, "Run", 2},
                      TransitionCase{"FloatAbove", [](StateMachine& s) { s.SetFloat("Blend", 2); }, "Hit", 3},
                      TransitionCase{"FloatBelow", [](StateMachine& s) { s.SetFloat("Blend", 1.5f); }, "Idle",
                                     0},
                      TransitionCase{"TriggerReset",
                                     [](StateMachine& s) {
                                         // Set and withdrawn before a frame runs, so Idle's
                                         // transition finds nothing waiting.
                                         s.SetTrigger("Go");
                                         s.ResetTrigger("Go");
                                     },
                                     "Idle", 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(StateMachineTest, TriggersWaitForATransitionThatTestsThem) {
    LogCapture log;
    StateMachine* sm = Make();
    sm->Play("Run");
    // No transition out of Run tests "Go", so the trigger stays set through the frames below and
    // is spent once the machine is back in Idle.
    sm->SetTrigger("Go");
    Frames(5);
    EXPECT_TRUE(sm->IsInState("Run"));
    EXPECT_TRUE(sm->GetBool("Go"));
    sm->Play("Idle");
    Frames(1);
    EXPECT_TRUE(sm->IsInState("Walk"));
    EXPECT_FALSE(sm->GetBool("Go"));
    sm->SetBool("Blend", true);
    sm->SetFloat("Nope", 1);
    EXPECT_TRUE(log.HasError("\"Blend\" is a float, not a bool"));
    EXPECT_TRUE(log.HasError("no parameter \"Nope\""));
}

TEST_F(StateMachineTest, ExitTimeEndsAStateAndALoopWaitsForItsNextPass) {
    StateMachine* sm = Make();
    sm->SetFloat("Blend", 2);
    Frames(1); // Hit: half a second, then back to Idle
    // Without this, Blend would still be above 1.9 when Hit returns to Idle and would send it
    // straight to Hit again.
    sm->SetFloat("Blend", 0);
    // Hit lasts 30 frames: 24 more leave it running, and the 10 after that carry it past its end.
    Frames(24);
    EXPECT_TRUE(sm->IsInState("Hit"));
    Frames(10);
    EXPECT_TRUE(sm->IsInState("Idle"));

    sm->Play("Walk"); // a 1 s loop that leaves for Run at 0.5 of a pass, if isUse then
    Frames(36);
    // At 36 frames Walk is 0.6 through its pass, so the exit point at 0.5 went by while isUse was
    // still false.
    sm->SetBool("isUse", true);
    // 86 frames are 1.43 passes, short of the next exit point at 1.5; the 10 below reach 1.6 and
    // pass it.
    Frames(50);
    EXPECT_TRUE(sm->IsInState("Walk")) << "0.5 of this pass had gone when isUse was set";
    Frames(10);
    EXPECT_TRUE(sm->IsInState("Run"));
}

TEST_F(StateMachineTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItself) {
    StateMachine* sm = Make();
    sm->Play("Walk");
    Frames(3);
    sm->SetBool("dead", true);
    Frames(1);
    EXPECT_TRUE(sm->IsInState("End"));
    EXPECT_EQ(X(object), 9);
    // "dead" stays true all this time. If the transition kept entering End again, its time would
    // stay near 0 instead of reaching 0.5 after 30 frames.
    Frames(30);
    EXPECT_NEAR(sm->NormalizedTime(), 0.5, 1e-3);
}

TEST_F(StateMachineTest, PlayJumpsToATimeAndSpeedParameterScalesTheState) {
    LogCapture log;
    StateMachine* sm = Make();
    sm->Play("Slide", 0.5);
    EXPECT_TRUE(sm->IsInState("Slide"));
    // Play takes effect at once, with no frame in between.
    EXPECT_DOUBLE_EQ(sm->NormalizedTime(), 0.5);
    // 6 frames add 0.1 to the starting 0.5, and 0.6 of the way from 0 to 10 is 6.
    Frames(6);
    EXPECT_NEAR(X(object), 6, 1e-3f);
    sm->Play("Fly");
    EXPECT_TRUE(log.HasError("no state \"Fly\""));
    EXPECT_TRUE(sm->IsInState("Slide"));

    sm->SetFloat("mul", 2);
    // Playing the state the machine is already in starts it over. From 0, 15 frames at double
    // speed reach 0.5, hence x 5; going on from 0.6 would end past that.
    sm->Play("Slide");
    EXPECT_FLOAT_EQ(sm->CurrentStateSpeed(), 2);
    Frames(15);
    EXPECT_NEAR(X(object), 5, 1e-3f);
}

TEST_F(StateMachineTest, LoopingStateFiresItsEventsOncePerPass) {
    StateMachine* sm = Make();
    sm->Play("Wiggle");
    // Two passes of 0.5 s, with the event due at 0.25 and 0.75 s, well away from the loop's seam.
    Frames(60);
    EXPECT_EQ(probe->pings, 2);
}

TEST_F(StateMachineTest, TimedTransitionCrossfadesBetweenPoses) {
    // No default state is named, so the machine starts in the first one listed. The condition
    // gives no mode and simply tests that the trigger is set.
    StateMachine* sm = Make(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"states": [{"name": "Idle", "clip": )" +
                            PoseJson(0) + R"(}, {"name": "Walk", "clip": )" + PoseJson(10) + R"(}],
        "transitions": [{"from": "Idle", "to": "Walk", "duration": 0.5, "conditions": [{"parameter": "Go"}]}]}]
    })");
    sm->SetTrigger("Go");
    Frames(1); // the fade starts at this frame's end
    // 0.25 s into a fade of 0.5 s, both poses weigh half: 0 and 10 give 5.
    Frames(15);
    // The machine already reports the target state while the fade is still running.
    EXPECT_TRUE(sm->IsInState("Walk"));
    EXPECT_TRUE(sm->IsInTransition());
    EXPECT_NEAR(X(object), 5, 1e-3f);
    // 31 frames after the fade began, one more than its 30, so x is exactly the target's pose.
    Frames(16);
    EXPECT_FALSE(sm->IsInTransition());
    EXPECT_EQ(X(object), 10);
}

TEST_F(StateMachineTest, DisabledMachineNeitherMovesNorTransitions) {
    StateMachine* sm = Make();
    sm->Play("Slide");
    Frames(15);
    sm->SetEnabled(false);
    // The parameter is stored while the machine is off, but the transition it allows waits for the
    // first frame after enabling.
    sm->SetBool("dead", true);
    Frames(10);
    EXPECT_TRUE(sm->IsInState("Slide"));
    EXPECT_NEAR(X(object), 2.5f, 1e-3f);
    sm->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(sm->IsInState("End"));
}

struct BlendCase {
    float blend;
    float x;
};

class BlendTest : public StateMachineTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, FloatParameterBlendsTheNeighbouringClips) {
    // The children are listed with thresholds 2, 0 and 1, so neighbours must be found by threshold
    // and not by list order.
    StateMachine* sm = Make(R"({
      "parameters": [{"name": "Blend", "type": "float"}],
      "layers": [{"states": [{"name": "Pull", "blend": {"parameter": "Blend", "children": [
          {"threshold": 2, "clip": )" +
                            PoseJson(20, 2) + R"(}, {"threshold": 0, "clip": )" + PoseJson(0) +
                            R"(}, {"threshold": 1, "clip": )" + PoseJson(10) + R"(}]}}]}]
    })");
    sm->SetFloat("Blend", GetParam().blend);
    Frames(1);
    // For 0.25 the neighbours are thresholds 0 and 1, so x is a quarter of the way from 0 to 10.
    // For 1.5 it is midway between 10 and 20. Values of -1 and 5 lie outside the range and take
    // the end clips, 0 and 20.
    EXPECT_NEAR(X(object), GetParam().x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendTest,
                         ::testing::Values(BlendCase{-1, 0}, BlendCase{0.25f, 2.5f}, BlendCase{1, 10},
                                           BlendCase{1.5f, 15}, BlendCase{5, 20}));

// The JSON is a string object because OneLayer builds it at run time; a bare pointer into that
// temporary result would dangle.
struct BadController {
    std::string json;
    const char* error;
};

class BadControllerTest : public ::testing::TestWithParam<BadController> {};

// Both arguments are raw JSON arrays, placed as they stand into a controller with two states, so
// that a case spells out just the transition under test and the parameters it needs.
std::string OneLayer(const std::string& transitions, const std::string& params = "[]") {
    return R"({"parameters": )" + params + R"(, "layers": [{"states": [{"name": "Idle"}, {"name": "Sad"}],
        "transitions": )" +
           transitions + "}]}";
}

TEST_P(BadControllerTest, FailsNamingTheFileAndTheProblem) {
    LogCapture log;
    EXPECT_EQ(AnimController::FromText(GetParam().json, "Anim/Pet.controller.json"), nullptr);
    EXPECT_TRUE(log.HasError("Anim/Pet.controller.json"))
        << (log.Entries().empty() ? "" : log.Entries()[0].text);
    // On failure this shows the last entry, not the first: where a clip is missing, its loader can
    // log an error of its own ahead of the controller's.
    EXPECT_TRUE(log.HasError(GetParam().error)) << (log.Entries().empty() ? "" : log.Entries().back().text);
}

// A transition needs a condition or an exit time. The first case has an exit time, so its unknown
// target is what fails; the second has neither and is refused for that.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(
        BadController{OneLayer(R"([{"from": "Idle", "to": "Fly", "hasExitTime": true}])"),
                      "no state \"Fly\""},
        BadController{OneLayer(R"([{"from": "Idle", "to": "Sad"}])"), "would fire every frame"},
        BadController{
            OneLayer(
                R"([{"from": "Idle", "to": "Sad", "conditions": [{"parameter": "on", "mode": "greater"}]}])",
                R"([{"name": "on", "type": "bool"}])"),
            "does not suit parameter \"on\""},
        BadController{OneLayer(R"([{"from": "any", "to": "Sad", "conditions": [{"parameter": "off"}]}])"),
                      "no parameter \"off\""},
        BadController{R"({"layers": [{"states": [{"name": "Idle", "clip": "Anim/Nope"}]}]})",
                      "clip \"Anim/Nope\" did not load"}));

TEST_F(StateMachineTest, ControllerFileDrivesTheObjectThroughItsClipFiles) {
    Resources::SetRoot(WAGWELL_TEST_DATA_DIR);
    {
        Engine::HookHold hold(engine);
        object = engine.CreateObject("Pet");
        object->AddComponent<StateMachine>()->m_Controller = AssetRef<AnimController>("Anim/Pet");
    }
    // With the controller already assigned, activation finds it and puts the machine in its first
    // state before any frame.
    engine.ActivateTree(*object);
    auto* sm = object->GetComponent<StateMachine>();
    EXPECT_TRUE(sm->IsInState("Happy"));
    Frames(30); // Anim/Slide: 0 to 4 over 2 s
    // 0.5 s is a quarter of the clip's 2 s, and a quarter of the way from 0 to 4 is 1.
    EXPECT_NEAR(X(object), 1, 1e-3f);
    sm->Play("Sad");
    Frames(1);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(0.5f));
    Resources::SetRoot(WAGWELL_RESOURCES_DIR);
}

} // namespace
} // namespace wag::test
