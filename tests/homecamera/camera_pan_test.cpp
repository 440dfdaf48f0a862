// The upgrade view's pan: the slow swing between the yaw bounds, the finger's drag with its clamp
// and direction, and the pause after a drag (also while the finger stays down).
#include "CameraFixture.h"

using namespace homecam;

namespace {

constexpr glm::vec2 CENTRE{320, 568};
constexpr float STEP = 10.0f / 60; // the automatic pan's turn in one frame, degrees

class CameraPan : public CameraFixture {
public:
    void Press(glm::vec2 p) {
        input.Press(p);
        engine.RunFrame();
    }
    void MoveTo(glm::vec2 p) {
        input.Move(p);
        engine.RunFrame();
    }
    void Release() {
        input.Release();
        engine.RunFrame();
    }
    // A whole drag from the centre, `dx` pixels sideways; the yaw's change while the finger moved.
    float Drag(float dx) {
        Press(CENTRE);
        const float before = Yaw();
        MoveTo(CENTRE + glm::vec2(dx, 0));
        const float turned = Yaw() - before;
        Release();
        return turned;
    }
};

TEST_F(CameraPan, TheAutomaticPanSwingsBetweenTheBoundsAtItsSpeed) {
    Panning(200, 1);
    float low = 360, high = 0, prev = Yaw();
    int turns = 0, lastSign = 1;
    for (int i = 0; i < 60 * 40; ++i) {
        engine.RunFrame();
        const float y = Yaw(), d = y - prev;
        ASSERT_NEAR(std::abs(d), STEP, 1e-3f) << "frame " << i;
        const int sign = d > 0 ? 1 : -1;
        if (sign != lastSign) ++turns;
        lastSign = sign;
        low = std::min(low, y);
        high = std::max(high, y);
        prev = y;
    }
    EXPECT_GT(high, control->m_MaxCamY);
    EXPECT_LE(high, control->m_MaxCamY + STEP + 1e-3f);
    EXPECT_LT(low, control->m_MinCamY);
    EXPECT_GE(low, control->m_MinCamY - STEP - 1e-3f);
    // 80 up to the top, then 130 down and up again: 40 s makes three turns.
    EXPECT_EQ(turns, 3);
    const glm::vec3 e = Cam().LocalEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-2f) << "only the yaw moves";
    EXPECT_NEAR(AngleGap(e.z, 0), 0, 1e-2f);
}

TEST_F(CameraPan, OnlyTheUpgradeViewPans) {
    for (CameraState s :
         {CameraState::NORMAL, CameraState::SPECIAL, CameraState::TOOL, CameraState::TWEENING}) {
        SCOPED_TRACE(CameraStateName(s));
        Panning(200);
        control->m_State = s;
        Seconds(1);
        EXPECT_NEAR(Yaw(), 200, 1e-3f) << "no automatic pan";
        EXPECT_NEAR(Drag(-160), 0, 1e-3f) << "no drag";
        EXPECT_EQ(control->State(), s) << "a release changes nothing here";
    }
}

TEST_F(CameraPan, TheRoomFollowsTheFingerAndThePanResumesThatWay) {
    struct Case {
        float dx;
        int turn;      // sign of the yaw's change
        int direction; // the pan's direction afterwards
    };
    const Case cases[] = {{-160, 1, 1}, {160, -1, -1}, {-40, 1, 1}, {40, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Panning(215, -c.direction);
        const float turned = Drag(c.dx);
        EXPECT_EQ(turned > 0 ? 1 : -1, c.turn);
        // Half a screen's width is about the half-width of the view (18 degrees at 60 vertical).
        EXPECT_NEAR(std::abs(turned), std::abs(c.dx) / 320 * 18, 3.5f * std::abs(c.dx) / 160);
        EXPECT_EQ(control->m_CamDirection, c.direction);
        EXPECT_EQ(control->State(), CameraState::WAITING) << "the release starts the pause";
        EXPECT_EQ(control->m_Time, 0);
        Seconds(1.05);
        EXPECT_EQ(control->State(), CameraState::UPGRADE);
        const float y = Yaw();
        engine.RunFrame();
        EXPECT_NEAR(Yaw() - y, c.direction * STEP, 1e-3f);
    }
}

TEST_F(CameraPan, ADragStopsExactlyAtTheBoundAndThePanHeadsBack) {
    struct Case {
        float start, dx, bound;
        int direction;
    };
    const Case cases[] = {{272, -320, 280, -1}, {158, 320, 150, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Panning(c.start, -c.direction);
        const glm::vec3 before = Cam().LocalEulerAngles();
        Press(CENTRE);
        MoveTo(CENTRE + glm::vec2(c.dx, 0));
        EXPECT_NEAR(Yaw(), c.bound, 1e-3f);
        EXPECT_EQ(control->m_CamDirection, c.direction);
        const glm::vec3 after = Cam().LocalEulerAngles();
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(AngleGap(after.z, before.z), 0, 1e-3f);
        // Further on, still held: it stays at the bound.
        MoveTo(CENTRE + glm::vec2(c.dx * 1.2f, 0));
        EXPECT_NEAR(Yaw(), c.bound, 1e-3f);
        Release();
        Seconds(1.05);
        const float y = Yaw();
        engine.RunFrame();
        EXPECT_NEAR(Yaw() - y, c.direction * STEP, 1e-3f) << "back towards the other bound";
    }
}

TEST_F(CameraPan, HoldingTheFingerLetsTheWaitRunOutButHoldsThePan) {
    Panning(200);
    control->m_State = CameraState::WAITING;
    control->m_Time = 0;
    Press(CENTRE);
    Seconds(1.1);
    EXPECT_EQ(control->State(), CameraState::UPGRADE) << "the wait ran out under the finger";
    Seconds(2);
    EXPECT_NEAR(Yaw(), 200, 1e-3f) << "no pan while the finger is down";
    // A finger held still counts as not moving left: the pan will resume downwards. The release
    // frame pans once more (the finger is up) before the release starts the pause.
    EXPECT_EQ(control->m_CamDirection, -1);
    Release();
    EXPECT_EQ(control->State(), CameraState::WAITING);
    EXPECT_NEAR(Yaw(), 200 - STEP, 1e-3f);
    Seconds(0.9);
    EXPECT_NEAR(Yaw(), 200 - STEP, 1e-3f) << "paused";
    Seconds(0.15);
    EXPECT_LT(Yaw(), 200 - 2 * STEP) << "panning again";
}

TEST_F(CameraPan, AFingerAlreadyDownWhenTheViewArrivesDragsFromWhereItIs) {
    // The reference: the same drag begun in the upgrade view.
    Panning(215);
    const float reference = Drag(-120);

    Place(camera, normal);
    control->m_State = CameraState::NORMAL;
    Press(CENTRE);
    control->MoveToUpgradePos();
    Seconds(1.05);
    ASSERT_EQ(control->State(), CameraState::WAITING);
    EXPECT_NEAR(Yaw(), 215, 1e-3f) << "no jump from wherever the finger was before";
    MoveTo(CENTRE + glm::vec2(-120, 0));
    EXPECT_NEAR(Yaw() - 215, reference, 1e-3f);
}

} // namespace
