// BasePet's poses and its sound loop, on a small pet built here, and AutoRotate.
#include "PetFixture.h"

#include "engine/anim/AnimController.h"
#include "engine/anim/StateMachine.h"
#include "engine/audio/AudioSource.h"
#include "game/home/camera/AutoRotate.h"
#include "game/home/camera/BasePet.h"

using namespace homecam;

namespace {

// Runs a hand-made pet frame by frame and compares its pose, its countdown and the lines in heard.
// The three states carry no clips, so whatever happens to the body comes from BasePet itself. A
// sound test builds the pet, runs a frame so that the sound clips are loaded, clears heard, then
// poses the pet and sets canSound; the countdown needs both before it moves. AutoRotate is tested
// apart, on objects of its own.
constexpr const char* CONTROLLER = R"({"layers": [{"defaultState": "Idle", "states": [
    {"name": "Idle"}, {"name": "Happy"}, {"name": "Sad"}]}]})";

class Pets : public PetFixture {
public:
    wag::SceneObject* root = nullptr;
    wag::SceneObject* body = nullptr;
    BasePet* pet = nullptr;

    // A pet named Rex; its body (the animated part) sits two levels down, as in the models.
    void MakePet(bool withSource) {
        root = engine->CreateObject("Rex");
        if (withSource)
            root->AddComponent<wag::AudioSource>([](wag::AudioSource& a) { a.m_Channel = "sfx"; });
        wag::SceneObject* model = engine->CreateObject("Model", root);
        body = engine->CreateObject("Body", model);
        // Starting at 0.1 shows that Sad sets the offset and does not add it: the body ends at y
        // -0.05, not 0.05.
        body->GetTransform().SetLocalPosition({0, 0.1f, 0});
        body->AddComponent<wag::StateMachine>()->SetController(AnimController());
        pet = root->AddComponent<BasePet>([](BasePet& p) {
            p.m_SfxHappyName = "dog_happy";
            p.m_SfxSadName = "dog_sad";
            p.m_SadOffset = {0, -0.05f, 0.02f};
            p.m_SadOffsetRotation = {-4, 0, 0};
        });
    }
    static std::shared_ptr<wag::AnimController> AnimController() {
        return wag::AnimController::FromText(CONTROLLER, "test pet");
    }
    wag::StateMachine* Machine() { return body->GetComponent<wag::StateMachine>(); }
    // The frames (counted from now) at which the countdown went back to 0, over `seconds`.
    std::vector<int> Resets(double seconds) {
        std::vector<int> at;
        for (int i = 1; i <= int(std::lround(seconds * 60)); ++i) {
            const float before = pet->Countdown();
            engine->RunFrame();
            // The countdown only grows between sounds, so a smaller value after a frame means that
            // it passed its limit and was set back in that frame.
            if (pet->Countdown() < before) at.push_back(i);
        }
        return at;
    }
};

TEST_F(Pets, PosesPlayTheirStatesAndOnlySadMovesTheBody) {
    MakePet(false);
    Frames(1);
    EXPECT_EQ(pet->GetState(), BasePet::State::NONE);
    EXPECT_EQ(pet->Animator(), Machine()) << "found among the children";

    pet->Sad();
    EXPECT_EQ(pet->GetState(), BasePet::State::SAD);
    EXPECT_TRUE(Machine()->IsInState("Sad"));
    wag::Transform& t = body->GetTransform();
    EXPECT_NEAR(glm::distance(t.LocalPosition(), glm::vec3(0, -0.05f, 0.02f)), 0, 1e-6f);
    EXPECT_NEAR(glm::distance(t.LocalEulerAngles(), glm::vec3(356, 0, 0)), 0, 1e-3f);

    // Happy does not undo the droop by itself; that is left to the clip, and with the empty state
    // here the body stays wherever it was put.
    t.SetLocalPosition({0, 0.3f, 0});
    pet->Happy();
    EXPECT_EQ(pet->GetState(), BasePet::State::HAPPY);
    EXPECT_TRUE(Machine()->IsInState("Happy"));
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0, 0.3f, 0)) << "happy leaves the body where it is";
    EXPECT_EQ(heard, (std::vector<std::string>{"pose Rex sad", "pose Rex happy"}));
}

TEST_F(Pets, TheSoundLoopComesAfterAboutASecondThenEveryThreeSeconds) {
    struct Case {
        const char* name;
        bool sad;
        const char* clip;
    };
    // 60 frames take the countdown from 2 to 3, which is not yet past the limit; frame 61 is. From
    // 0 it takes 181, so the sounds come at 61, 242 and 423, and the next, at 604, lies beyond the
    // 480 frames run.
    for (const Case c : {Case{"happy", false, "dog_happy"}, Case{"sad", true, "dog_sad"}}) {
        SCOPED_TRACE(c.name);
        MakePet(true);
        Frames(1); // the clips load on the first run
        heard.clear();
        c.sad ? pet->Sad() : pet->Happy();
        pet->canSound = true;
        // From 2 the countdown passes 3 on the 61st frame, then every 181 frames (past, not at, 3 s).
        EXPECT_EQ(Resets(8), (std::vector<int>{61, 242, 423}));
        const std::string pose = std::string("pose Rex ") + c.name, sound = std::string("sound ") + c.clip;
        EXPECT_EQ(heard, (std::vector<std::string>{pose, sound, sound, sound}));
        // Removed before the next case, so the first pet's sounds cannot land among the second's.
        engine->Destroy(root);
        Frames(1);
    }
}

TEST_F(Pets, APetWithoutASourceStaysQuietButKeepsCounting) {
    MakePet(false);
    Frames(1);
    heard.clear();
    pet->Happy();
    pet->canSound = true;
    // The same frames as for a pet with a source: the missing source silences the sound but does
    // not stop or shift the countdown.
    EXPECT_EQ(Resets(8), (std::vector<int>{61, 242, 423}));
    pet->HappySfx();
    pet->SadSfx();
    EXPECT_EQ(heard, std::vector<std::string>{"pose Rex happy"}) << "no sound without a source";
}

TEST_F(Pets, TheCountdownHoldsWithoutAPoseOrWithoutLeave) {
    MakePet(true);
    Frames(1);
    pet->canSound = true;
    Seconds(5);
    EXPECT_EQ(pet->Countdown(), 2) << "no pose yet: nothing counts";

    pet->Sad();
    Seconds(0.5);
    const float held = pet->Countdown();
    EXPECT_NEAR(held, 2.5f, 1e-4f);
    pet->canSound = false;
    Seconds(10);
    EXPECT_EQ(pet->Countdown(), held) << "frozen while the home screen forbids sounds";
    pet->canSound = true;
    // It resumes from 2.5: half a second more, not a fresh three.
    const std::vector<int> resets = Resets(1);
    ASSERT_EQ(resets.size(), 1u);
    // 2.5 plus 30 frames is 3, not past it, so the reset comes on frame 31; a countdown begun anew
    // would not reset within this second.
    EXPECT_EQ(resets.front(), 31);
}

TEST_F(Pets, SoundsPlayOnThePetsOwnSource) {
    MakePet(true);
    Frames(1);
    // Called directly, both sounds play without a pose and without waiting for the countdown.
    pet->HappySfx();
    pet->SadSfx();
    EXPECT_EQ(heard, (std::vector<std::string>{"sound dog_happy", "sound dog_sad"}));
    auto* source = root->GetComponent<wag::AudioSource>();
    ASSERT_TRUE(source->Clip());
    EXPECT_EQ(source->Clip()->Name(), "dog_sad") << "the clip is set on the source, then played";
}

TEST_F(Pets, AutoRotateSpinsItsTargetInItsSpace) {
    struct Case {
        RotateSpace space;
        glm::vec3 forward; // the target's forward after a quarter turn about x
    };
    // The target's parent is turned 90 degrees about y, so its own x is the world's -z.
    const Case cases[] = {{RotateSpace::Self, {0, -1, 0}}, {RotateSpace::World, {0, -1, 0}}};
    for (const Case& c : cases) {
        wag::SceneObject* parent = engine->CreateObject("Turntable");
        parent->GetTransform().SetEulerAngles({0, 90, 0});
        wag::SceneObject* target = engine->CreateObject("Toy", parent);
        engine->CreateObject("Spinner")->AddComponent<AutoRotate>([&](AutoRotate& a) {
            a.m_Speed = 45;
            a.m_Transform = target;
            // Both axes are the same line in the room, so both cases end alike: 45 degrees a
            // second for 2 s turns the forward from (1, 0, 0) to (0, -1, 0). Read in the other
            // space, either axis would lie along the forward, which then would not move.
            a.m_Direction = c.space == RotateSpace::Self ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, -1);
            a.m_Space = c.space;
        });
        Seconds(2);
        EXPECT_NEAR(glm::distance(target->GetTransform().Forward(), c.forward), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(parent->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0, 1e-5f)
            << "only the target turns";
    }
}

} // namespace
