// The X-ray scanner on a small scene: it opens the see-through leg, hands the bones to the finger
// one at a time, each snaps in line within its tolerance, and the view closes after the last.
#include "ToolFixture.h"

#include "engine/core/Clock.h"
#include "game/tools/xray/BoneController.h"
#include "game/tools/xray/BreakBone.h"
#include "game/tools/xray/BreakBoneParent.h"
#include "game/tools/xray/NanXuongController.h"

using namespace tooltest;

namespace {

constexpr const char* BONE_ANIM = "Game/Tools/Anim/XrayBone";
constexpr const char* GROUP_ANIM = "Game/Tools/Anim/XrayBoneParent";

Json Bone(const std::string& name, float angle, Json extra = Json::object()) {
    Json bone = {{"type", "BreakBone"}, {"m_MinX", -80}, {"m_MaxX", 80}};
    bone.update(extra);
    return {{"name", name},
            {"rotation", Vec({angle, 0, 0})},
            {"components", Json::array({bone, {{"type", "StateMachine"}, {"m_Controller", BONE_ANIM}}})},
            {"children", Json::array({{{"name", "Glow"}, {"active", false}},
                                      {{"name", "Hint"}, {"active", false}},
                                      {{"name", "Crack"}}})}};
}
Json Group(const std::string& name, Json bones) {
    return {{"name", name},
            {"components", Json::array({{{"type", "BreakBoneParent"}},
                                        {{"type", "StateMachine"}, {"m_Controller", GROUP_ANIM}}})},
            {"children", bones}};
}

class Xray : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "bone_set") journal.push_back("set " + f["bone"].get<std::string>());
            if (kind == "xray_view") journal.push_back(f["on"].get<bool>() ? "view on" : "view off");
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }
    // Two parents: "Upper" with one bone, "Lower" with two; set in the order listed.
    SceneText Scene(std::vector<std::string> order = {"Upper/A", "Lower/B", "Lower/C"},
                    bool special = false) {
        SceneText s;
        s.Add({{"name", "Level"},
               {"components", Json::array({{{"type", "Level"}, {"SpecialLevel", special}}})}});
        s.Add({{"name", "Leg Normal"}, {"tag", "NotXRay"}});
        s.Add({{"name", "Leg XRay"},
               {"tag", "XRay"},
               {"components", Json::array({{{"type", "BoneController"}, {"Lst_BreakBone", order}}})},
               {"children", Json::array({Group("Upper", Json::array({Bone("A", -35)})),
                                         Group("Lower", Json::array({Bone("B", 30), Bone("C", -40)}))})}});
        s.Add({{"template", "Game/Tools/Tool 9"}, {"name", "Tool"}});
        return s;
    }
    NanXuongController& Machine() { return *static_cast<NanXuongController*>(tool.Get()); }
    BreakBone* BoneAt(const std::string& path) { return Find("Leg XRay/" + path)->GetComponent<BreakBone>(); }
    static float Angle(const BreakBone& b) {
        const float a = b.GetTransform().LocalEulerAngles().x;
        return a > 180 ? a - 360 : a;
    }
    bool Viewing() { return Count("view on") > 0; }
    // Drags sideways in steps until the bone is set or the finger has gone far enough.
    void Turn(const std::string& path, float pixelsPerFrame, int frames) {
        Press({320, 600});
        glm::vec2 at{320, 600};
        for (int i = 0; i < frames && !BoneAt(path)->m_done; ++i) {
            at.x += pixelsPerFrame;
            if (at.x < 20 || at.x > 620) {
                Release();
                at.x = 320;
                Press(at);
            }
            input.Move(at);
            Frames(1);
        }
        Release();
    }
    // Sets the bone with the finger: a drag to the right turns it up (no reverse flags here).
    void SetBone(const std::string& path) {
        const float a = Angle(*BoneAt(path));
        Turn(path, a > 0 ? -6.0f : 6.0f, 600);
        ASSERT_TRUE(BoneAt(path)->m_done) << path << " never set, at " << Angle(*BoneAt(path));
    }
    int m_events = 0;
};

// The whole task: view on, each bone live in turn, the parents' clips in turn, the view off and
// the camera back to where it was before the task is done.
TEST_F(Xray, SetsEachBoneInTurnThenClosesTheViewAndCompletes) {
    Build(Scene());
    wag::Camera* camera = wag::Camera::Main();
    const glm::vec3 before = SceneText::CAMERA;
    EXPECT_EQ(camera->GetTransform().Position(), NanXuongController::SCAN_POSITION) << "set at once";
    ASSERT_TRUE(RunUntil([&] { return Viewing(); }, 4));
    EXPECT_FALSE(Find("Leg Normal")->ActiveSelf());
    EXPECT_TRUE(Find("Leg XRay")->ActiveSelf());
    EXPECT_FLOAT_EQ(camera->m_FieldOfView, NanXuongController::SCAN_FOV);
    Frames(2);
    EXPECT_TRUE(BoneAt("Upper/A")->Enabled());
    EXPECT_FALSE(BoneAt("Lower/B")->Enabled()) << "waits its turn";
    EXPECT_FALSE(BoneAt("Lower/C")->Enabled());

    struct Step {
        const char* bone;
        const char* group;
        const char* groupState;
    };
    for (const Step& step : {Step{"Upper/A", "Upper", "BoneParent1"}, Step{"Lower/B", "Lower", "BoneParent1"},
                             Step{"Lower/C", "Lower", "BoneParent2"}}) {
        SCOPED_TRACE(step.bone);
        // A bone that is not live does not move under the finger.
        const float other = Angle(*BoneAt("Lower/C"));
        SetBone(step.bone);
        if (std::string(step.bone) != "Lower/C") {
            EXPECT_FLOAT_EQ(Angle(*BoneAt("Lower/C")), other);
        }
        ASSERT_TRUE(RunUntil([&] { return Count(std::string("set ") + (step.bone + 6)) == 1; }, 1));
        EXPECT_NEAR(Angle(*BoneAt(step.bone)), 0, 0.5) << "snapped in line";
        auto* group = Find("Leg XRay/" + std::string(step.group))->GetComponent<BreakBoneParent>();
        EXPECT_EQ(group->m_anim->CurrentStateName(), step.groupState);
        EXPECT_EQ(BoneAt(step.bone)->m_anim->CurrentStateName(), "Idle");
        EXPECT_FALSE(BoneAt(step.bone)->Enabled());
        EXPECT_FALSE(tool->done);
        Seconds(NanXuongController::BONE_PAUSE + 0.1);
    }
    ASSERT_TRUE(RunUntil([&] { return Count("view off") == 1; }, 3));
    EXPECT_TRUE(Find("Leg Normal")->ActiveSelf());
    EXPECT_FALSE(Find("Leg XRay")->ActiveSelf());
    EXPECT_FALSE(tool->done) << "waits, then brings the camera back";
    ASSERT_TRUE(RunUntil([&] { return tool->done; }, 3));
    EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), before), 0, 1e-3f);
    EXPECT_FALSE(tool->Object().ActiveSelf());
    Seconds(2);
    EXPECT_EQ(Count("view off"), 1u);
    EXPECT_EQ(Count("vibrate"), 3u) << "one for each set bone";
    const std::vector<std::string> order = {"set A", "set B", "set C"};
    std::vector<std::string> sets;
    for (const auto& line : journal)
        if (line.rfind("set ", 0) == 0) sets.push_back(line);
    EXPECT_EQ(sets, order);
}

// Turning: the finger's sideways or up-down movement, whichever is larger, with each reverse flag;
// a press alone turns nothing; the angle is clamped before the step.
TEST_F(Xray, TurnFollowsTheLargerMoveOfTheFinger) {
    struct Case {
        const char* name;
        glm::vec2 move; // pixels per frame
        bool reverseX, reverseY;
        float sign; // of the turn
    };
    const Case cases[] = {{"right", {4, 1}, false, false, +1}, {"right reversed", {4, 1}, true, false, -1},
                          {"down", {1, 4}, false, false, +1},  {"down reversed", {1, 4}, false, true, -1},
                          {"up", {0, -4}, false, false, -1},   {"left", {-4, 0}, false, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        SceneText s;
        s.Add({{"name", "Leg Normal"}, {"tag", "NotXRay"}});
        s.Add({{"name", "Leg XRay"},
               {"tag", "XRay"},
               {"components", Json::array({{{"type", "BoneController"}, {"Lst_BreakBone", {"G/A"}}}})},
               {"children", Json::array({Group("G", Json::array({Bone("A", 45,
                                                                      {{"m_reveseDirX", c.reverseX},
                                                                       {"m_reveseDirY", c.reverseY}})}))})}});
        s.Add({{"template", "Game/Tools/Tool 9"}, {"name", "Tool"}});
        Build(s);
        ASSERT_TRUE(RunUntil([&] { return Viewing(); }, 4));
        BreakBone* bone = BoneAt("G/A");
        Press({300, 500});
        EXPECT_NEAR(Angle(*bone), 45, 1e-3) << "a press only takes the finger";
        glm::vec2 at{300, 500};
        for (int i = 0; i < 10; ++i) {
            at += c.move;
            input.Move(at);
            Frames(1);
        }
        const float turned = Angle(*bone) - 45;
        const float expected = 10 * std::max(std::abs(c.move.x), std::abs(c.move.y)) * bone->m_speed / 60.0f;
        EXPECT_NEAR(turned, c.sign * expected, 0.05f);
        EXPECT_EQ(bone->m_anim->CurrentStateName(), "AnimBoneGreen");
        Release();
        Frames(1);
        EXPECT_EQ(bone->m_anim->CurrentStateName(), "AnimBone");
    }
}

// The clamp comes before the step: a held drag past the upper limit ends one step beyond it.
TEST_F(Xray, ClampComesBeforeTheStep) {
    SceneText s;
    s.Add({{"name", "Leg Normal"}, {"tag", "NotXRay"}});
    s.Add({{"name", "Leg XRay"},
           {"tag", "XRay"},
           {"components", Json::array({{{"type", "BoneController"}, {"Lst_BreakBone", {"G/A"}}}})},
           {"children", Json::array({Group("G", Json::array({Bone("A", 60)}))})}});
    s.Add({{"template", "Game/Tools/Tool 9"}, {"name", "Tool"}});
    Build(s);
    ASSERT_TRUE(RunUntil([&] { return Viewing(); }, 4));
    BreakBone* bone = BoneAt("G/A");
    Press({100, 500});
    glm::vec2 at{100, 500};
    for (int i = 0; i < 60; ++i) {
        at.x += 6;
        input.Move(at);
        Frames(1);
    }
    const float step = 6 * bone->m_speed / 60.0f;
    EXPECT_NEAR(Angle(*bone), bone->m_MaxX + step, 1e-3f);
    Release();
}

// Edge cases of the set test: a bone already in line is set at once; the raw angle counts while no
// finger is down, the normalised one while it is held.
TEST_F(Xray, SetTestUsesRawAngleUntilTheFingerIsDown) {
    struct Case {
        const char* name;
        float start, target;
        bool setWithoutTouch, setOnHold;
    };
    const Case cases[] = {{"in line already", 8, 0, true, true},
                          {"355 against -10", 355, -10, false, true},
                          {"far off", 40, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        SceneText s;
        s.Add({{"name", "Leg Normal"}, {"tag", "NotXRay"}});
        s.Add(
            {{"name", "Leg XRay"},
             {"tag", "XRay"},
             {"components", Json::array({{{"type", "BoneController"}, {"Lst_BreakBone", {"G/A"}}}})},
             {"children",
              Json::array({Group("G", Json::array({Bone("A", c.start, {{"m_eulerXTarget", c.target}})}))})}});
        s.Add({{"template", "Game/Tools/Tool 9"}, {"name", "Tool"}});
        Build(s);
        ASSERT_TRUE(RunUntil([&] { return Viewing(); }, 4));
        Frames(3);
        EXPECT_EQ(BoneAt("G/A")->m_done, c.setWithoutTouch);
        Press({300, 500});
        input.Move({300, 500});
        Frames(1);
        EXPECT_EQ(BoneAt("G/A")->m_done, c.setOnHold);
        Release();
    }
}

// A parent plays its first clip, then its second, then nothing for a third bone.
TEST_F(Xray, ParentPlaysFirstThenSecondClipThenNothing) {
    Build(Scene());
    ASSERT_TRUE(RunUntil([&] { return Viewing(); }, 4));
    auto* group = Find("Leg XRay/Lower")->GetComponent<BreakBoneParent>();
    ASSERT_TRUE(group->m_anim);
    EXPECT_FALSE(group->m_anim->Enabled()) << "off until a bone is set";
    struct Step {
        const char* state;
        bool restarts;
    };
    for (const Step& step :
         {Step{"BoneParent1", true}, Step{"BoneParent2", true}, Step{"BoneParent2", false}}) {
        group->playAnim();
        Frames(1);
        EXPECT_TRUE(group->m_anim->Enabled());
        EXPECT_EQ(group->m_anim->CurrentStateName(), step.state);
        // A third bone plays nothing: the second clip runs on where it was.
        EXPECT_EQ(group->m_anim->NormalizedTime() < 0.2, step.restarts) << step.state;
        Frames(20);
    }
    EXPECT_EQ(group->m_value, 3);
}

// In a special level the task completes where it is: the camera stays, the tool keeps its place.
TEST_F(Xray, SpecialLevelCompletesWithoutReturningTheCamera) {
    Build(Scene({"Upper/A"}, true));
    ASSERT_TRUE(RunUntil([&] { return Viewing(); }, 4));
    Frames(2);
    SetBone("Upper/A");
    ASSERT_TRUE(RunUntil([&] { return Count("view off") == 1; }, 4));
    Seconds(NanXuongController::END_PAUSE - 0.1);
    EXPECT_FALSE(tool->done);
    Seconds(0.2);
    EXPECT_TRUE(tool->done) << "at once after the pause";
    EXPECT_EQ(wag::Camera::Main()->GetTransform().Position(), NanXuongController::SCAN_POSITION);
    tool->NonuseTool(GameController::TOOL_OUT_POS, GameController::TOOL_OUT_TIME);
    EXPECT_TRUE(tool->isKeep);
}

// Bad content: a leg list naming a missing bone fails at load naming the field; a level without the
// X-ray leg says so instead of sitting there.
TEST_F(Xray, BadContentIsNamed) {
    {
        wag::LogCapture log;
        SceneText s = Scene({"Upper/A", "Upper/Nope"});
        auto tmpl = wag::Templates::FromText(s.Text(), "fixture");
        EXPECT_FALSE(tmpl && wag::Templates::Instantiate(*tmpl));
        EXPECT_TRUE(log.HasError("Lst_BreakBone")) << "names the field";
    }
    {
        wag::LogCapture log;
        SceneText s;
        s.Add({{"name", "Leg Normal"}, {"tag", "NotXRay"}});
        s.Add({{"template", "Game/Tools/Tool 9"}, {"name", "Tool"}});
        Build(s);
        EXPECT_TRUE(log.HasError("no leg tagged \"XRay\""));
    }
}

} // namespace
