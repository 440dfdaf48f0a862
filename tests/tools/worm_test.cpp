// The tweezers on a small scene of worms and solids, driven by a finger: grip by lining the tool up,
// pull by dragging left, count down to the task's end.
#include "ToolFixture.h"

#include "engine/physics/Collider.h"

#include "game/app/Const.h"
#include "game/tools/worm/NhipController.h"
#include "game/tools/worm/TweezerController.h"
#include "game/tools/worm/WormController.h"
#include "game/tools/worm/WormReplaceController.h"
#include "game/ui/Localizes.h"

#include <optional>

using namespace tooltest;

namespace {

constexpr glm::vec3 REST{0.3f, 0.9f, -1.0f};
constexpr glm::vec2 HOLE_A{-0.15f, 1.05f};

class Tweezers : public ToolFixture {
protected:
    TweezerController& Tw() { return *static_cast<NhipController*>(tool.Get())->Tweezers(); }
    glm::vec3 GrabOf(const std::string& worm) {
        return Find(worm)->FindChild("Body/S1/S2/S3/Head/Grab")->GetTransform().Position();
    }
    glm::vec3 Holder() { return tool->GetTransform().Position(); }
    // Builds the scene and waits until the tweezers are ready (their start and the slide in).
    void Start(SceneText& s) {
        s.Tool("Game/Tools/Tool 13", REST);
        Build(s);
        ASSERT_TRUE(RunUntil([&] { return Tw().tweezerHolder && !tool->IsDestroyed(); }, 2));
        Seconds(1.1);
    }
    // Lines the tool up with `target` and waits until the tweezers hold it. The tool stays where
    // the grip found it: the drag that led there is no pull.
    void Grip(glm::vec3 target, const std::string& expected) {
        // Where the tool was just before the frame of the grip.
        std::optional<glm::vec3> gripped;
        glm::vec3 last{0};
        auto watch = [&] {
            if (Tw().isPull && !gripped) gripped = last;
            last = Holder();
        };
        Press(Screen(tool->GetTransform().Position()));
        last = Holder();
        Glide(Screen(target), 12, watch);
        RunUntil(
            [&] {
                watch();
                return Tw().shootTweezerDone;
            },
            1);
        ASSERT_TRUE(Tw().shootTweezerDone) << "never gripped " << expected;
        ASSERT_TRUE(gripped);
        EXPECT_LT(glm::length(Holder() - *gripped), 0.1f) << "the tool lurched at the grip";
        ASSERT_TRUE(Tw().Worm);
        EXPECT_EQ(Tw().Worm->Name(), expected);
    }
    // Grip, pull left by `dx` on the drag surface, let go and wait until the tweezers are free.
    void Remove(glm::vec3 target, const std::string& expected, float dx = -0.15f) {
        Grip(target, expected);
        SlideX(dx);
        Release();
        ASSERT_TRUE(RunUntil([&] { return !Tw().isPull; }, 3)) << expected << " was never carried off";
    }
    float Blend() { return Tw().blend ? Tw().blend->GetFloat("Blend") : -1; }
    bool PulledOut() { return Tw().blend && Tw().blend->CurrentStateName() == TweezerController::OUT_STATE; }
    std::string HoleState(const std::string& hole) {
        return Find(hole)->GetComponent<wag::StateMachine>()->CurrentStateName();
    }
    static std::string Tut(const char* key) { return "tutorial " + Localizes::GetString(key); }
};

// The whole task as the player hears, feels and reads it: grip, pull, carry off, three times.
TEST_F(Tweezers, TwoWormsAndASolidCompleteAfterTheThirdRemoval) {
    SceneText s;
    s.Hole("Hole A", HOLE_A)
        .Worm("Worm", "Hole A", HOLE_A, {0, 0, -15})
        .Worm("Worm 2", "Hole A", HOLE_A, {0, 0, 15})
        .Solid("Bone", "Bone", {-0.25f, 0.75f});
    Start(s);
    EXPECT_EQ(Tw().numberOfWorm, 3);

    Remove(GrabOf("Worm"), "Worm");
    EXPECT_EQ(Tw().numberOfWorm, 2);
    Seconds(1.5);
    Remove(WorldOf("Bone"), "Bone");
    EXPECT_EQ(Tw().numberOfWorm, 1);
    EXPECT_FALSE(tool->done);
    Seconds(1.5);
    Remove(GrabOf("Worm 2"), "Worm 2");
    EXPECT_EQ(Tw().numberOfWorm, 0);
    EXPECT_TRUE(tool->done) << "reported after the third removal";

    const std::vector<std::string> grip = {Tut(Const::TUT_3_2), "vibrate", "sfx Touch"};
    const std::vector<std::string> wormOut = {"vibrate", "sfx pulled out worm", "sfx Liquid"};
    std::vector<std::string> expected = {Tut(Const::TUT_3)};
    for (const auto* part : {&grip, &wormOut})
        expected.insert(expected.end(), part->begin(), part->end());
    expected.push_back(Tut(Const::TUT_3));
    expected.insert(expected.end(), grip.begin(), grip.end());
    expected.push_back("sfx pulled out worm"); // a solid comes out without the squelch
    expected.push_back(Tut(Const::TUT_3));
    for (const auto* part : {&grip, &wormOut})
        expected.insert(expected.end(), part->begin(), part->end());
    EXPECT_EQ(journal, expected) << "no hint after the last one";
}

// Only leftward drag after the grip pulls: "Blend" grows by 20 per unit of it and the worm comes
// out above 1.9; a move to the right neither moves the tool nor the pull, and the finger has to
// come back past its last point before the pull goes on.
TEST_F(Tweezers, PullCountsOnlyLeftwardDragFromTheGrip) {
    struct Case {
        const char* what;
        std::vector<float> slides; // along world x on the drag surface, one after the other
        float blend, moved;
        bool out;
    };
    const Case cases[] = {
        {"the drag that led up to the grip is no pull", {}, 0, 0, false},
        {"0.09 to the left stays in", {-0.09f}, 1.8f, -0.09f, false},
        {"0.1 to the left comes out", {-0.1f}, 2.0f, -0.1f, true},
        {"right after left changes nothing", {-0.05f, 0.03f}, 1.0f, -0.05f, false},
        {"back short of the last point changes nothing", {-0.05f, 0.03f, -0.02f}, 1.0f, -0.05f, false},
        {"past the last point the pull goes on", {-0.05f, 0.03f, -0.05f}, 1.4f, -0.07f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        SceneText s;
        s.Hole("Hole A", HOLE_A).Worm("Worm", "Hole A", HOLE_A);
        Start(s);
        Grip(GrabOf("Worm"), "Worm");
        Frames(2); // the finger rests where the grip took it
        const glm::vec3 before = Holder();
        EXPECT_FLOAT_EQ(Blend(), 0);
        for (float dx : c.slides)
            SlideX(dx);
        EXPECT_NEAR(Blend(), c.blend, 1e-3);
        EXPECT_NEAR(Holder().x - before.x, c.moved, 1e-3);
        EXPECT_NEAR(Holder().y - before.y, -0.3f * c.moved, 1e-3);
        EXPECT_EQ(PulledOut(), c.out);
        EXPECT_EQ(Count("sfx pulled out worm"), c.out ? 1u : 0u);
    }
}

// A model serves every worm of its hole: the hole stays open and the model is kept while a worm is
// left in it; the last one closes it and takes the model. Another hole's worm has its own model.
TEST_F(Tweezers, HoleClosesAndItsModelGoesWithItsLastWorm) {
    SceneText s;
    s.Hole("Hole Red", {0.15f, 0.7f}) // the model templates go to the "Pos" markers in reverse order
        .Hole("Hole A", HOLE_A)
        .Worm("Worm", "Hole A", HOLE_A, {0, 0, -15})
        .Worm("Worm 2", "Hole A", HOLE_A, {0, 0, 15})
        .Worm("RedWorm", "Hole Red", {0.15f, 0.7f});
    Start(s);
    ASSERT_EQ(Tw().wormReplaceList.size(), 2u);
    const wag::Ref<wag::SceneObject> model = Tw().wormReplaceList[0], red = Tw().wormReplaceList[1];
    ASSERT_TRUE(model && red);

    Remove(GrabOf("Worm"), "Worm");
    Seconds(0.5);
    EXPECT_EQ(HoleState("Hole A"), "Open") << "a worm is still in it";
    ASSERT_TRUE(model) << "kept for the next worm of the hole";
    EXPECT_FALSE(model->ActiveSelf()) << "hidden until then";
    EXPECT_FALSE(model->GetComponent<WormReplaceController>()->isPlayPhot);
    EXPECT_EQ(model->GetTransform().Position(), WorldOf("Hole A/Pos")) << "back at its start";

    Seconds(1.0);
    Remove(GrabOf("RedWorm"), "RedWorm");
    EXPECT_EQ(HoleState("Hole Red"), "CoLai");
    EXPECT_FALSE(red) << "its hole is empty";
    EXPECT_TRUE(model) << "not the other hole's model";
    EXPECT_EQ(HoleState("Hole A"), "Open");

    Seconds(1.0);
    Remove(GrabOf("Worm 2"), "Worm 2");
    EXPECT_EQ(HoleState("Hole A"), "CoLai");
    EXPECT_FALSE(model);
    EXPECT_TRUE(tool->done);
}

// The second worm of a hole reuses the model the first one stretched; it must still be pulled the
// whole way itself.
TEST_F(Tweezers, NextWormOfAHoleNeedsItsOwnPull) {
    SceneText s;
    s.Hole("Hole A", HOLE_A)
        .Worm("Worm", "Hole A", HOLE_A, {0, 0, -15})
        .Worm("Worm 2", "Hole A", HOLE_A, {0, 0, 15});
    Start(s);
    Remove(GrabOf("Worm"), "Worm");
    Seconds(1.5);
    Grip(GrabOf("Worm 2"), "Worm 2");
    Frames(2);
    EXPECT_FLOAT_EQ(Blend(), 0);
    SlideX(-0.02f);
    EXPECT_FALSE(PulledOut());
    EXPECT_EQ(Tw().numberOfWorm, 1);
    SlideX(-0.1f);
    EXPECT_TRUE(PulledOut());
}

// A level that puts worms of one kind in two holes still works: once the first hole has closed
// and taken its model, the other hole's worm is given a fresh one where it stands.
TEST_F(Tweezers, WormOfAnotherHoleStillGetsAModel) {
    SceneText s;
    s.Hole("Hole A", HOLE_A).Hole("Hole B", {0.15f, 0.7f});
    s.Worm("Worm", "Hole A", HOLE_A).Worm("Worm 2", "Hole B", {0.15f, 0.7f});
    Start(s);
    Remove(GrabOf("Worm"), "Worm");
    EXPECT_EQ(HoleState("Hole A"), "CoLai");
    Seconds(1.5);
    Remove(GrabOf("Worm 2"), "Worm 2");
    EXPECT_EQ(HoleState("Hole B"), "CoLai");
    EXPECT_TRUE(tool->done);
}

// Worms that each give the place their model shows at: the model is shown there for each of them,
// and stays there when it starts to follow the tweezers.
TEST_F(Tweezers, ModelShowsWhereEachWormGivesIt) {
    SceneText s;
    s.Hole("Hole A", HOLE_A);
    s.Add({{"name", "Place 1"}, {"position", Vec({-0.2f, 1.05f, 0})}});
    s.Add({{"name", "Place 2"}, {"position", Vec({-0.1f, 1.05f, 0})}});
    s.Worm("Worm", "Hole A", HOLE_A, {0, 0, -15}).Worm("Worm 2", "Hole A", HOLE_A, {0, 0, 15});
    s.children[s.children.size() - 2]["components"][0]["positionForReplaceWorm"] = "/Place 1";
    s.children[s.children.size() - 1]["components"][0]["positionForReplaceWorm"] = "/Place 2";
    Start(s);
    ASSERT_EQ(Tw().wormReplaceList.size(), 1u) << "one model for all of them";
    for (const char* worm : {"Worm", "Worm 2"}) {
        SCOPED_TRACE(worm);
        const std::string place = std::string("Place ") + (worm[4] ? "2" : "1");
        Grip(GrabOf(worm), worm);
        Frames(3);
        ASSERT_TRUE(Tw().wormReplace);
        EXPECT_NEAR(glm::length(Tw().wormReplace->GetTransform().Position() - WorldOf(place)), 0, 1e-3);
        SlideX(-0.15f);
        Release();
        ASSERT_TRUE(RunUntil([&] { return !Tw().isPull; }, 3));
        Seconds(1.5);
    }
}

// Between removals the tweezers come back to the tool; after the last one they stay out of sight.
TEST_F(Tweezers, TweezersComeBackOnlyWhileWorkRemains) {
    SceneText s;
    s.Hole("Hole A", HOLE_A)
        .Worm("Worm", "Hole A", HOLE_A, {0, 0, -15})
        .Worm("Worm 2", "Hole A", HOLE_A, {0, 0, 15});
    Start(s);
    const wag::Transform& tweezers = Tw().GetTransform();
    Remove(GrabOf("Worm"), "Worm");
    EXPECT_EQ(Holder(), Tw().startPos) << "the tool is back where it started";
    Seconds(Tw().timeMove + 0.3);
    EXPECT_NEAR(glm::length(tweezers.LocalPosition()), 0, 1e-4) << "back on the tool";

    Remove(GrabOf("Worm 2"), "Worm 2");
    Seconds(Tw().timeMove + 0.3);
    EXPECT_NEAR(tweezers.LocalPosition().x, -Tw().posz, 1e-4) << "no return after the last worm";
}

// Letting go in the middle of a pull switches the touch plane on; pressing again carries on from
// the new press, and the plane goes off once the tweezers are free.
TEST_F(Tweezers, PullGoesOnAfterLettingGo) {
    SceneText s;
    s.Hole("Hole A", HOLE_A).Worm("Worm", "Hole A", HOLE_A);
    Start(s);
    auto planeOn = [&] { return Find("PlaneTouch")->GetComponent<wag::Collider>()->Enabled(); };
    Grip(GrabOf("Worm"), "Worm");
    SlideX(-0.05f);
    EXPECT_FALSE(planeOn());
    Release();
    EXPECT_TRUE(planeOn());
    Press(OnQuad({0.4f, 0.6f}));
    EXPECT_NEAR(Blend(), 1.0f, 1e-3) << "a press is no pull";
    SlideX(-0.06f);
    EXPECT_TRUE(PulledOut());
    Release();
    ASSERT_TRUE(RunUntil([&] { return !Tw().isPull; }, 3));
    EXPECT_FALSE(planeOn());
}

// A solid can only be gripped once it has been in the skin for a second.
TEST_F(Tweezers, SolidIsOutOfReachForItsFirstSecond) {
    SceneText s;
    s.Hole("Hole A", HOLE_A).Worm("Worm", "Hole A", HOLE_A);
    Start(s);
    const glm::vec3 at{-0.25f, 0.75f, -0.03f};
    DragToolOver(at);
    auto bone = wag::Templates::Load("Game/Tools/Parts/Bone");
    ASSERT_TRUE(bone);
    wag::SceneObject* solid = wag::Templates::Instantiate(*bone);
    solid->GetTransform().SetPosition(at);
    solid->GetTransform().SetEulerAngles({-90, 0, 0});
    Seconds(0.9);
    EXPECT_FALSE(Tw().isPull);
    Seconds(0.2);
    EXPECT_TRUE(Tw().isPull);
    EXPECT_EQ(Tw().Worm.Get(), solid);
}

// Leaving a hole only counts for the solid in the tweezers: a resting solid whose hole volume goes
// away is not carried off.
TEST_F(Tweezers, OnlyTheHeldSolidComesOutOfItsHole) {
    SceneText s;
    s.Solid("Bone", "Bone", {-0.25f, 0.75f}).Solid("Button", "Button", {0.1f, 1.1f});
    Start(s);
    Find("Button Hole/Volume")->GetTransform().SetPosition({3, 3, 3});
    Seconds(0.5);
    EXPECT_EQ(Count("sfx pulled out worm"), 0u);
    EXPECT_EQ(Tw().numberOfWorm, 2);

    Grip(WorldOf("Bone"), "Bone");
    SlideX(-0.15f);
    Release();
    ASSERT_TRUE(RunUntil([&] { return !Tw().isPull; }, 3));
    EXPECT_EQ(Count("sfx pulled out worm"), 1u);
    EXPECT_EQ(Tw().numberOfWorm, 1);
    Seconds(0.3);
    EXPECT_FALSE(Find("Bone")->ActiveSelf()) << "hidden once carried off";
}

// Aiming needs a real worm: a grab sphere without six ancestors is passed over.
TEST_F(Tweezers, GrabSphereWithoutSixAncestorsIsIgnored) {
    SceneText s;
    s.Hole("Hole A", HOLE_A).Worm("Worm", "Hole A", HOLE_A);
    s.Add(
        {{"name", "Stray"},
         {"position", Vec({0.1f, 1.1f, -0.1f})},
         {"children",
          Json::array({{{"name", "Sphere"},
                        {"tag", "WormSphere1"},
                        {"components", Json::array({{{"type", "SphereCollider"}, {"m_Radius", 0.05}}})}}})}});
    Start(s);
    DragToolOver(WorldOf("Stray/Sphere"));
    Seconds(0.3);
    EXPECT_FALSE(Tw().isPull);
    EXPECT_EQ(Find("Stray/Sphere")->Tag(), "WormSphere1") << "never taken for a worm";
    Glide(Screen(GrabOf("Worm")), 12);
    EXPECT_TRUE(RunUntil([&] { return Tw().isPull; }, 0.5));
}

// Each worm starts its wriggle after its own delay, and the still worm stops it.
TEST_F(Tweezers, WormsWriggleAfterTheirOwnDelay) {
    SceneText s;
    s.Hole("Hole A", HOLE_A)
        .Worm("Worm", "Hole A", HOLE_A, {0, 0, -15}, 0.2f)
        .Worm("Con_sau_2_p2", "Hole A", HOLE_A, {0, 0, 15}, 0.6f);
    s.Tool("Game/Tools/Tool 13", REST);
    Build(s);
    auto anim = [&](const std::string& worm) { return Find(worm)->GetComponent<wag::StateMachine>(); };
    Seconds(0.15);
    EXPECT_FALSE(anim("Worm")->Enabled());
    EXPECT_FALSE(anim("Con_sau_2_p2")->Enabled());
    Seconds(0.2);
    EXPECT_TRUE(anim("Worm")->Enabled());
    EXPECT_TRUE(anim("Worm")->GetBool("Idle"));
    EXPECT_FALSE(anim("Con_sau_2_p2")->Enabled());
    Seconds(0.4);
    EXPECT_TRUE(anim("Con_sau_2_p2")->Enabled());
    EXPECT_FALSE(anim("Con_sau_2_p2")->GetBool("Idle"));
    Seconds(0.5);
    EXPECT_EQ(anim("Con_sau_2_p2")->CurrentStateName(), "Still");
    EXPECT_EQ(anim("Worm")->CurrentStateName(), "Wiggle");
}

} // namespace
