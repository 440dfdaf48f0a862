// The clip-driven show and hide: the first pose of "Show" before the scene is seen, both clips
// stretched to the scene animation length and played on real time, one report at each end.
#include "TransitionFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "game/view/SceneLegacyAnimation.h"

#include <cmath>

using namespace wag;
using namespace wag::test;
using Lumo::View::SceneLegacyAnimation;

namespace {

// Scales the window from 0.25 to 1 over two seconds; hiding goes from 1 to 0.5.
std::shared_ptr<AnimationClip> Clip(const char* name, float from, float to) {
    const std::string text = std::string(R"({"name": ")") + name +
                             R"(", "length": 2, "wrap": "once", "curves": [{"path": "", "property": "scale",
        "keys": [{"time": 0, "value": [)" +
                             std::to_string(from) + "," + std::to_string(from) +
                             R"(, 1]}, {"time": 2, "value": [)" + std::to_string(to) + "," +
                             std::to_string(to) + R"(, 1]}]}]})";
    return AnimationClip::FromText(text, name);
}

class Legacy : public TransitionFixture {
protected:
    void SetUp() override {
        TransitionFixture::SetUp();
        setUp = [](SceneObject& w, Lumo::View::Controller& page) {
            auto* player = w.AddComponent<ClipPlayer>([](ClipPlayer& p) { p.m_PlayAutomatically = false; });
            player->AddClip(Clip("Show", 0.25f, 1));
            player->AddClip(Clip("Hide", 1, 0.5f));
            auto* a = w.AddComponent<SceneLegacyAnimation>(
                [&](SceneLegacyAnimation& x) { x.m_Controller = Ref<Lumo::View::Controller>(&page); });
            page.Animation = Ref<Lumo::View::SceneAnimation>(a);
        };
    }
    ClipPlayer* Player() const {
        SceneObject* w = window.Get();
        return w ? w->GetComponent<ClipPlayer>() : nullptr;
    }
};

TEST_F(Legacy, FirstPoseBeforeShowingThenBothClipsInTheSceneAnimationLengthOnRealTime) {
    Time::SetScale(0); // paused: the clips still play
    float atHidden = -1;
    onLine = [&](const std::string& line) {
        if (line == "Layer:hidden") atHidden = Now().scale.x;
    };
    Manager::Add("Layer");
    ASSERT_TRUE(RunUntil([&] { return Has("Layer:active"); }));
    Frames(1);
    EXPECT_FLOAT_EQ(Now().scale.x, 0.25f) << "the show clip's first pose";
    ASSERT_TRUE(Player());
    EXPECT_FLOAT_EQ(Player()->State("Show")->speed, 2 / LENGTH) << "two seconds made the scene length";

    int frames = 0;
    bool between = false;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        if (Now().scale.x > 0.3f && Now().scale.x < 0.95f) between = true;
        return Has("Layer:shown");
    }));
    EXPECT_TRUE(between) << "played, not jumped";
    EXPECT_FLOAT_EQ(Now().scale.x, 1);
    // The length in frames, the frames before the clip starts and the frame after its end.
    EXPECT_LE(frames, int(std::lround(LENGTH * 60)) + 6);
    Frames(10);
    EXPECT_EQ(Count("Layer:shown"), 1u);

    Manager::Close();
    ASSERT_TRUE(RunUntil([&] { return Has("Layer:hidden"); }));
    EXPECT_FLOAT_EQ(atHidden, 0.5f) << "the hide clip's last pose";
    Frames(10);
    EXPECT_EQ(Count("Layer:hidden"), 1u);
}

TEST_F(Legacy, NoSceneLengthLeavesTheClipsAtTheirOwnSpeed) {
    Manager::SetSceneAnimationDuration(0);
    Manager::Add("Layer");
    ASSERT_TRUE(RunUntil([&] { return Has("Layer:active"); }));
    ASSERT_TRUE(Player());
    EXPECT_FLOAT_EQ(Player()->State("Show")->speed, 1);
    EXPECT_FLOAT_EQ(Player()->State("Hide")->speed, 1);
}

} // namespace
