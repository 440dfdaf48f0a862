// The home camera's station moves: what state it is in on the way and after, when callbacks run,
// moves that overlap, and KillTween landing whatever is still running.
#include "CameraFixture.h"

#include "engine/core/Engine.h"

#include <functional>

using namespace homecam;

namespace {

// Starts moves, runs the engine a known number of frames and compares pose, state, callbacks and
// recorded station names with what should hold at that moment. A station move sets TWEENING when
// it is asked for, waits out its delay, glides for one second, then sets its end state and runs
// its callback. Timed checks sit a frame or more to either side of such a moment, so float
// rounding does not decide them. The later tests cover what cuts across that path: overlap,
// KillTween, destruction and the wait before the pan.
class CameraMoves : public CameraFixture {};

// Every station operation, from a camera that starts somewhere else.
TEST_F(CameraMoves, EachStationMoveGlidesThereAndEndsInItsState) {
    struct Case {
        const char* name;
        std::function<void(CameraControl&, CameraControl::Callback)> move;
        wag::SceneObject* CameraFixture::*station;
        CameraState end;
    };
    // The fade variants end in the same state as their plain counterparts but at a station of
    // their own. The upgrade move ends in WAITING, not UPGRADE, since the pan starts later.
    const Case cases[] = {
        {"normal", [](CameraControl& c, auto cb) { c.MoveToNormalPos(cb); }, &CameraFixture::normal,
         CameraState::NORMAL},
        {"normal fade", [](CameraControl& c, auto cb) { c.MoveToNormalFadePos(cb); },
         &CameraFixture::normalFade, CameraState::NORMAL},
        {"special", [](CameraControl& c, auto cb) { c.MoveToSpecialLevelPos(cb); }, &CameraFixture::special,
         CameraState::SPECIAL},
        {"special fade", [](CameraControl& c, auto cb) { c.MoveToSpecialFadePos(cb); },
         &CameraFixture::specialFade, CameraState::SPECIAL},
        {"tool", [](CameraControl& c, auto cb) { c.MoveToToolPos(cb); }, &CameraFixture::tool,
         CameraState::TOOL},
        {"upgrade", [](CameraControl& c, auto cb) { c.MoveToUpgradePos(cb); }, &CameraFixture::upgrade,
         CameraState::WAITING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wag::SceneObject* station = this->*c.station;
        // Start from the tool shelf (or the normal view when the shelf is the goal).
        Place(camera, station == tool ? normal : tool);
        // The controller is reused from case to case, so the state and the station list left by
        // the previous case are wiped.
        control->m_State = CameraState::NORMAL;
        stations.clear();
        CameraState seen = CameraState::TWEENING;
        int calls = 0;
        c.move(*control, [&] {
            seen = control->State();
            ++calls;
        });
        EXPECT_EQ(control->State(), CameraState::TWEENING) << "at once";
        Seconds(0.5);
        EXPECT_EQ(control->State(), CameraState::TWEENING) << "half way";
        EXPECT_GT(Off(station) + Turned(station), 0.01f) << "still on the way";
        EXPECT_EQ(calls, 0);
        // 30 frames have passed, and 31 more make 61: one beyond the 60 of a one-second move.
        Frames(31);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen, c.end) << "the state is set before the callback runs";
        EXPECT_EQ(control->State(), c.end);
        EXPECT_LT(Off(station), 1e-4f);
        EXPECT_LT(Turned(station), 0.05f);
        EXPECT_EQ(stations, std::vector<std::string>{CameraStateName(c.end)});
    }
}

TEST_F(CameraMoves, DelayHoldsTheCameraThenTheMoveTakesOneSecond) {
    Place(camera, tool);
    const glm::vec3 start = Cam().Position();
    bool done = false;
    // The move spans 0.5 s of delay plus 1 s of travel. The checks fall at 0.45 s (still held),
    // 1.40 s (nearly there, not done) and 1.55 s (landed).
    control->MoveToNormalPos([&] { done = true; }, 0.5f);
    EXPECT_EQ(control->State(), CameraState::TWEENING) << "the state changes before the delay";
    Seconds(0.45);
    EXPECT_EQ(Cam().Position(), start) << "nothing moves during the delay";
    Seconds(0.95);
    EXPECT_FALSE(done);
    EXPECT_GT(Off(normal), 0.001f);
    Seconds(0.15);
    EXPECT_TRUE(done);
    EXPECT_LT(Off(normal), 1e-4f);
}

TEST_F(CameraMoves, RotationTakesTheShortWayRound) {
    // From yaw 350 to a station at yaw 10: through 0, never through 180.
    wag::SceneObject* from = Station("From", {0, 1, 0}, {0, 350, 0});
    wag::SceneObject* to = Station("To", {0, 1, 0}, {0, 10, 0});
    Place(camera, from);
    control->MoveTo(to->GetTransform(), {}, 0, CameraState::NORMAL);
    // Both ends lie 10 degrees from yaw 0, so the short way gets no further from it than that,
    // while the long way would pass 180 and show a gap of 180.
    float widest = 0;
    for (int i = 0; i < 62; ++i) {
        engine.RunFrame();
        widest = std::max(widest, AngleGap(Yaw(), 0));
    }
    EXPECT_LE(widest, 10.01f);
    EXPECT_LT(AngleGap(Yaw(), 10), 0.05f);
}

TEST_F(CameraMoves, OverlappingMovesBothRunAndLandInTurn) {
    Place(camera, normal);
    std::vector<std::string> order;
    control->MoveToToolPos([&] { order.push_back("tool " + CameraStateName(control->State())); });
    Seconds(0.5);
    // The first move runs from 0 to 1 s, this one from 0.5 to 1.5 s. At 1.05 s the first
    // completion has replaced TWEENING with TOOL although the second move is still gliding, so
    // with overlapping moves the state does not tell whether the camera is at rest.
    control->MoveToSpecialLevelPos([&] { order.push_back("special " + CameraStateName(control->State())); });
    EXPECT_EQ(control->State(), CameraState::TWEENING);
    Seconds(0.55);
    // The first move was not stopped by the second: its completion came, with its own state.
    EXPECT_EQ(order, std::vector<std::string>{"tool tool"});
    EXPECT_EQ(control->State(), CameraState::TOOL);
    Seconds(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"tool tool", "special special"}));
    EXPECT_EQ(control->State(), CameraState::SPECIAL);
    EXPECT_LT(Off(special), 1e-4f) << "the later move's end wins";
    EXPECT_EQ(stations, (std::vector<std::string>{"tool", "special"}));
}

TEST_F(CameraMoves, KillTweenLandsRunningAndWaitingMovesWithTheirCompletions) {
    Place(camera, normal);
    std::vector<std::string> order;
    control->MoveToToolPos([&] { order.push_back("tool"); });
    control->MoveToUpgradePos([&] { order.push_back("upgrade"); }, 2.0f); // still in its delay
    Seconds(0.3);
    // Landing in start order lets the upgrade move, started last, decide both the final pose and
    // the state, even though its delay had 1.7 s to go.
    control->KillTween();
    EXPECT_EQ(order, (std::vector<std::string>{"tool", "upgrade"})) << "completions in start order, at once";
    EXPECT_EQ(control->State(), CameraState::WAITING);
    EXPECT_LT(Off(upgrade), 1e-4f);
    const glm::vec3 landed = Cam().Position();
    // Three seconds are long enough for the wait to end and the pan to turn the camera, so the
    // position is compared and not the rotation.
    Seconds(3);
    EXPECT_EQ(Cam().Position(), landed) << "nothing is left running";
    EXPECT_EQ(order.size(), 2u) << "no completion runs twice";
    control->KillTween(); // nothing to land: harmless
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(CameraMoves, AMoveStartedByAKilledMovesCallbackKeepsRunning) {
    Place(camera, normal);
    bool second = false;
    control->MoveToToolPos([&] { control->MoveToSpecialLevelPos([&] { second = true; }); });
    Frames(5);
    // KillTween lands the moves that were there when it was called. If it also took in those added
    // by the callbacks it runs, the special move would be finished here and second would be set at
    // once.
    control->KillTween();
    EXPECT_FALSE(second);
    EXPECT_EQ(control->State(), CameraState::TWEENING) << "the follow-up move is under way";
    Seconds(1.05);
    EXPECT_TRUE(second);
    EXPECT_LT(Off(special), 1e-4f);
}

TEST_F(CameraMoves, UpgradeMovesStartTheWaitAfresh) {
    // A leftover 0.8 s would end the wait about 0.2 s after arrival. With the clock at zero, the
    // view is still waiting 0.92 s after landing and pans by 1.07 s; the second spent moving does
    // not count.
    control->m_Time = 0.8f;
    control->MoveToUpgradePos();
    EXPECT_EQ(control->m_Time, 0);
    Seconds(1.02);
    EXPECT_EQ(control->State(), CameraState::WAITING);
    Seconds(0.9);
    EXPECT_EQ(control->State(), CameraState::WAITING);
    Seconds(0.15);
    EXPECT_EQ(control->State(), CameraState::UPGRADE) << "the pan begins after m_WaitingTime";

    control->m_Time = 0.8f;
    wag::SceneObject* lamp = Station("Lamp", {-3.0f, 0.8f, -3.0f}, {0, 0, 0});
    control->MoveToUpgradePosKeepRotation(lamp->GetTransform());
    EXPECT_EQ(control->m_Time, 0);
}

TEST_F(CameraMoves, FacingAnItemKeepsTheStationsPitchAndRollAndTurnsTheYaw) {
    wag::SceneObject* lamp = Station("Lamp", {-3.0f, 0.3f, -3.0f}, {0, 0, 0});
    upgrade->GetTransform().SetEulerAngles({10, 215, 4});
    bool done = false;
    control->MoveToUpgradePosKeepRotation(lamp->GetTransform(), [&] { done = true; });
    Seconds(1.02);
    ASSERT_TRUE(done);
    EXPECT_EQ(control->State(), CameraState::WAITING);
    EXPECT_LT(Off(upgrade), 1e-4f);
    const glm::vec3 e = Cam().EulerAngles();
    const glm::vec3 to = lamp->GetTransform().Position() - upgrade->GetTransform().Position();
    // atan2(x, z) measures yaw from +z towards +x: an offset of (1, 0, 0) gives 90 and (-1, 0, -1)
    // gives -135, the same heading as 225, which AngleGap treats as equal.
    EXPECT_LT(AngleGap(e.y, glm::degrees(std::atan2(to.x, to.z))), 0.1f) << "turned towards the lamp";
    EXPECT_LT(AngleGap(e.x, 10), 0.1f) << "the station's pitch, not the look-down at the lamp";
    EXPECT_LT(AngleGap(e.z, 4), 0.1f);
}

TEST_F(CameraMoves, ManualMoveStaysTweeningAndTheJumpToTheSpecialRoomIsAtOnce) {
    bool done = false;
    // A manual move sets no end state. Until another move follows, the controller stays in
    // TWEENING, where neither the pan nor a drag turns the camera.
    control->ManualMoveTo(tool->GetTransform(), [&] { done = true; });
    Seconds(1.02);
    EXPECT_TRUE(done);
    EXPECT_LT(Off(tool), 1e-4f);
    EXPECT_EQ(control->State(), CameraState::TWEENING) << "left for the caller's next move";
    EXPECT_TRUE(stations.empty()) << "not a station";

    control->MoveToSpecialLevelPosImmediately();
    EXPECT_EQ(control->State(), CameraState::SPECIAL);
    EXPECT_LT(Off(special), 1e-5f);
    EXPECT_LT(Turned(special), 0.01f);
    EXPECT_EQ(stations, std::vector<std::string>{"special"});
}

TEST_F(CameraMoves, FieldOfViewTweensOverFourTenthsOfASecond) {
    wag::Camera* cam = camera->GetComponent<wag::Camera>();
    control->DoFieldOfView(40);
    Seconds(0.2);
    EXPECT_LT(cam->m_FieldOfView, 59.9f);
    EXPECT_GT(cam->m_FieldOfView, 40.1f);
    Seconds(0.22);
    EXPECT_FLOAT_EQ(cam->m_FieldOfView, 40);
    // KillTween is for moves only: a running zoom goes on.
    control->DoFieldOfView(70);
    Frames(3);
    control->KillTween();
    EXPECT_LT(cam->m_FieldOfView, 69);
    Seconds(0.42);
    EXPECT_FLOAT_EQ(cam->m_FieldOfView, 70);
}

TEST_F(CameraMoves, InstanceIsTheLiveOneAndItsMovesDieWithIt) {
    EXPECT_EQ(CameraControl::instance(), control);
    bool done = false;
    control->MoveToToolPos([&] { done = true; });
    Seconds(0.5);
    const glm::vec3 halfway = Cam().Position();
    // Unlike KillTween, destroying the controller drops the running move: the camera stays half
    // way and the callback is lost.
    engine.Destroy(&control->Object());
    EXPECT_EQ(CameraControl::instance(), nullptr) << "null at once";
    Seconds(1);
    EXPECT_FALSE(done) << "no callback on a destroyed controller";
    EXPECT_EQ(Cam().Position(), halfway);
}

} // namespace
