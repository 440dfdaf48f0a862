// The pliers on a small scene of ticks, driven by a finger: grip by lining the tool up, pull by
// dragging left, squash with a tap once the tick is out, count down to the task's end.
#include "ToolFixture.h"

#include "engine/physics/Colliders.h"
#include "game/app/Const.h"
#include "game/tools/tick/KimController.h"
#include "game/tools/tick/VeChoController.h"
#include "game/ui/Localizes.h"

using namespace tooltest;

namespace {

constexpr glm::vec3 REST{0.3f, 0.9f, -1.0f};
constexpr glm::vec3 REST_OF_PLIERS{0.1f, -0.24f, 0}; // the pliers' place on the tool

class Pliers : public ToolFixture {
protected:
    KimController& Kim() { return *static_cast<KimController*>(tool.Get()); }
    VeChoController* TickOf(const std::string& name) { return Find(name)->GetComponent<VeChoController>(); }
    glm::vec3 AimOf(const std::string& name) { return WorldOf(name + "/Grip"); }
    void Start(SceneText& s) {
        s.Tool("Game/Tools/Tool 14", REST);
        Build(s);
        Seconds(2.1); // its start, and the slide in from below the table
    }
    void Grip(const std::string& name) {
        DragToolOver(AimOf(name));
        ASSERT_TRUE(RunUntil([&] { return Kim().shootTweezerDone; }, 1)) << "never gripped " << name;
        ASSERT_TRUE(Kim().Worm);
        EXPECT_EQ(Kim().Worm->Name(), name);
        Frames(2);
    }
    void Tap() {
        Press(OnQuad({0.2f, 1.2f}));
        Release();
    }
    // Grip, pull out, let go, wait for the tick to be ready and squash it.
    void Squash(const std::string& name) {
        Grip(name);
        SlideX(-0.2f);
        Release();
        ASSERT_TRUE(RunUntil([&] { return TickOf(name)->killing; }, 1)) << name << " never came out";
        Tap();
    }
    float Blend() { return Kim().blend ? Kim().blend->GetFloat("Blend") : -1; }
    std::string TickState() { return Kim().blend ? Kim().blend->CurrentStateName() : ""; }
    static std::string Tut(const char* key) { return "tutorial " + Localizes::GetString(key); }
};

// The whole task: each squash lowers the count as the pliers start carrying the tick off, and the
// task is reported when the last one is gone; after it the pliers stay away.
TEST_F(Pliers, ThreeTicksCountDownAsEachIsCarriedOff) {
    SceneText s;
    s.Tick("Tick 1", {-0.2f, 1.05f}).Tick("Tick 2", {0.1f, 1.15f}).Tick("Tick 3", {-0.1f, 0.75f});
    Start(s);
    EXPECT_EQ(Kim().numberOfWorm, 3);
    for (int left : {2, 1, 0}) {
        const std::string name = "Tick " + std::to_string(3 - left);
        SCOPED_TRACE(name);
        Squash(name);
        EXPECT_EQ(Kim().numberOfWorm, left + 1) << "still in the pliers";
        Seconds(KimController::KILL_DELAY + 0.05);
        EXPECT_EQ(Kim().numberOfWorm, left) << "on its way out";
        EXPECT_FALSE(tool->done);
        ASSERT_TRUE(RunUntil([&] { return !Kim().isPull; }, 2));
        Seconds(1.0);
        EXPECT_FALSE(engine->FindByName(name)) << "gone once carried off";
        EXPECT_EQ(tool->done, left == 0);
    }
    // A hint is read after its frame, so it follows the sounds of the frame that showed it.
    const std::vector<std::string> one = {Tut(Const::TUT_7_2),   "vibrate",           "sfx Touch",
                                          "sfx pulled out worm", Tut(Const::TUT_7_3), "vibrate",
                                          "sfx sfx_bop_vecho"};
    std::vector<std::string> expected = {Tut(Const::TUT_7)};
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), one.begin(), one.end());
        if (i < 2) expected.push_back(Tut(Const::TUT_7));
    }
    EXPECT_EQ(journal, expected) << "the hint comes back only while ticks remain";
    const glm::vec3 away = Kim().Kim->GetTransform().LocalPosition();
    Seconds(1.0);
    EXPECT_EQ(Kim().Kim->GetTransform().LocalPosition(), away) << "not brought back after the last";
    EXPECT_GT(glm::length(away - REST_OF_PLIERS), 0.5f);
}

// "Blend" grows by 5 per unit of leftward drag after the grip, and the tick comes out above 0.6;
// a move to the right counts for nothing.
TEST_F(Pliers, PullCountsOnlyLeftwardDragFromTheGrip) {
    struct Case {
        const char* what;
        std::vector<float> slides;
        float blend;
        bool out;
    };
    const Case cases[] = {
        {"the drag that led up to the grip is no pull", {}, 0, false},
        {"0.11 to the left stays in", {-0.11f}, 0.55f, false},
        {"0.13 to the left comes out", {-0.13f}, 0.65f, true},
        {"right after left counts for nothing", {-0.06f, 0.05f, -0.05f}, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        SceneText s;
        s.Tick("Tick 1", {-0.2f, 1.05f});
        Start(s);
        Grip("Tick 1");
        EXPECT_EQ(TickState(), KimController::PULL_STATE);
        for (float dx : c.slides)
            SlideX(dx);
        EXPECT_NEAR(Blend(), c.blend, 1e-3);
        EXPECT_EQ(TickState() == KimController::OUT_STATE, c.out);
        // Once out, the tick rides in the pliers.
        EXPECT_EQ(Find("Tick 1")->Parent() == Kim().Kim.Get(), c.out);
    }
}

// A tap squashes a tick only once it is all the way out, and only once.
TEST_F(Pliers, TapSquashesOnlyATickThatIsOutAndOnlyOnce) {
    SceneText s;
    s.Tick("Tick 1", {-0.2f, 1.05f}).Tick("Tick 2", {0.1f, 1.15f});
    Start(s);
    Grip("Tick 1");
    SlideX(-0.2f);
    Release();
    ASSERT_EQ(TickState(), KimController::OUT_STATE);
    Tap();
    EXPECT_FALSE(TickOf("Tick 1")->killed) << "still coming out";
    EXPECT_EQ(Count("sfx sfx_bop_vecho"), 0u);
    ASSERT_TRUE(RunUntil([&] { return TickOf("Tick 1")->killing; }, 1));
    Tap();
    EXPECT_TRUE(TickOf("Tick 1")->killed);
    EXPECT_EQ(TickState(), KimController::DIE_STATE);
    Tap();
    Kim().TapToKill();
    Seconds(0.6);
    Tap();
    EXPECT_EQ(Count("sfx sfx_bop_vecho"), 1u);
    EXPECT_EQ(Kim().numberOfWorm, 1);
}

// A tick that waits for another stays out of reach until a tick has been carried off.
TEST_F(Pliers, WaitingTickIsOutOfReachUntilAnotherIsCarriedOff) {
    SceneText s;
    s.Tick("Waiting", {-0.2f, 1.05f}, true).Tick("Tick 2", {0.1f, 1.15f});
    Start(s);
    DragToolOver(AimOf("Waiting"));
    Seconds(1.5);
    EXPECT_FALSE(Kim().isPull);
    Release();
    Squash("Tick 2");
    ASSERT_TRUE(RunUntil([&] { return !engine->FindByName("Tick 2"); }, 3));
    Seconds(0.6);
    Grip("Waiting");
}

} // namespace
