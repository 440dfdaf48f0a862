// The tip and tool presentations in front of the camera, and the get-it button's video dress.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/home/rewards/ButtonGetIt.h"
#include "game/home/rewards/ReceiveTip.h"
#include "game/home/rewards/ReceiveTool.h"
#include "tests/homerewards/RewardsFixture.h"

namespace rewardstest {
namespace {

// Plays the reward presentations on a stepped clock and checks their timing and end state. Each
// presentation is instantiated under the camera and given one frame, then its animation is started
// with a callback that bumps a counter. The tests step frames, reading sprite alphas and parent
// scales between steps. The last test needs no camera: it builds a small canvas from inline text
// and compares the label's offsets before and after the button has run.
class PresentationTest : public RewardsTest {
protected:
    template <class T> T& Present(const char* path) {
        auto t = wag::Templates::Load(path);
        EXPECT_TRUE(t) << path;
        wag::SceneObject* o = wag::Templates::Instantiate(*t, &camera->Object());
        Frames(1);
        return *o->GetComponent<T>();
    }
    static float Alpha(const wag::Ref<wag::SpriteRenderer>& s) { return s->GetColor().a; }
    // Frames until the callback has run, counting them; -1 if it never did within two seconds.
    int FramesUntilCalled(const int& calls) {
        for (int i = 1; i <= 120; ++i) {
            Frames(1);
            if (calls > 0) return i;
        }
        return -1;
    }
};

TEST_F(PresentationTest, TipDimsGlowsAndPopsThenCallsBackOnce) {
    auto& tip = Present<ReceiveTip>("Home/Rewards/ReceiveTip");
    wag::Transform& note = tip.m_TipParent->GetTransform();
    EXPECT_EQ(Alpha(tip.m_Shield), 0.f);
    EXPECT_EQ(note.LocalScale(), glm::vec3(0));
    int calls = 0;
    tip.ReceiveAnimation([&] { ++calls; });
    Frames(18); // 0.3 s
    EXPECT_NEAR(Alpha(tip.m_Shield), 0.5f, 1e-4f);
    EXPECT_LT(Alpha(tip.m_LightEffect), 1.f);
    EXPECT_EQ(calls, 0);
    // With 18 frames already run, 17 to 19 more pass: 0.6 s at 60 frames a second is 36, give or
    // take one.
    const int more = FramesUntilCalled(calls);
    EXPECT_NEAR(18 + more, 36, 1) << "the callback comes with the end of the 0.6 s pop";
    EXPECT_NEAR(note.LocalScale().x, 0.2f, 1e-4f);
    EXPECT_EQ(note.LocalScale().x, note.LocalScale().z);
    EXPECT_NEAR(Alpha(tip.m_LightEffect), 1.f, 1e-4f);
    // Another second of frames, so that a repeated callback or a shield that fades back would
    // show.
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Alpha(tip.m_Shield), 0.5f, 1e-4f);
}

TEST_F(PresentationTest, ToolGrowsInAfterTheGlowThenCallsBackOnce) {
    auto& tool = Present<ReceiveTool>("Home/Rewards/ReceiveTool");
    wag::Transform& parent = tool.m_ToolParent->GetTransform();
    int calls = 0;
    tool.ReceiveAnimation(3, [&] { ++calls; });
    // Checked before any frame runs, so ReceiveAnimation itself has to create the model.
    ASSERT_EQ(parent.ChildCount(), 1u) << "the tool's model is made under the parent";
    Frames(17); // just under 0.3 s: only the glow moves
    EXPECT_EQ(parent.LocalScale(), glm::vec3(0));
    EXPECT_GT(Alpha(tool.m_LightEffect), 0.f);
    const int more = FramesUntilCalled(calls);
    // 0.9 s is 54 frames, so 36 to 38 more are accepted after the first 17.
    EXPECT_NEAR(17 + more, 54, 1) << "0.3 s wait, then the 0.6 s pop";
    EXPECT_NEAR(parent.LocalScale().y, 0.2f, 1e-4f);
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m_log.HasError());
}

TEST_F(PresentationTest, AnEmptyCallbackIsFineAndAGonePresentationCallsNothing) {
    auto& tip = Present<ReceiveTip>("Home/Rewards/ReceiveTip");
    tip.ReceiveAnimation({});
    Frames(60);
    auto& tool = Present<ReceiveTool>("Home/Rewards/ReceiveTool");
    int calls = 0;
    tool.ReceiveAnimation(1, [&] { ++calls; });
    // 30 frames is 0.5 s, after the wait but inside the pop; the 60 that follow the destroy run
    // well past frame 54, when the callback would have come.
    Frames(30);
    engine->Destroy(&tool.Object());
    Frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(PresentationTest, GetItButtonShowsTheVideoIconAndMakesRoomForIt) {
    auto t = wag::Templates::FromText(R"({
      "name": "Get It", "layer": 5, "components": [{"type": "Canvas"}],
      "children": [{"name": "Button", "layer": 5,
        "components": [{"type": "RectTransform", "m_SizeDelta": [360, 100]},
                       {"type": "ButtonGetIt", "m_IconVideo": "Icon", "m_Text": "Label"}],
        "children": [
          {"name": "Icon", "active": false, "layer": 5, "components": [{"type": "RectTransform"}]},
          {"name": "Label", "layer": 5, "components": [
            {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [-20, -10]}]}]}]
    })",
                                      "get it");
    ASSERT_TRUE(t);
    wag::SceneObject* root = wag::Templates::Instantiate(*t);
    auto* rect = root->GetTransform().Find("Button/Label")->Object().GetComponent<wag::RectTransform>();
    // Read before the first frame, as the reference for the right and top edges. The size delta of
    // -20, -10 on stretched anchors insets the label by 10 and 5 a side, hence the 5 expected
    // below.
    const glm::vec2 right = rect->OffsetMax();
    Frames(2);
    EXPECT_TRUE(root->GetTransform().Find("Button/Icon")->Object().ActiveSelf());
    EXPECT_EQ(rect->OffsetMin().x, ButtonGetIt::LABEL_LEFT);
    EXPECT_EQ(rect->OffsetMin().y, 5.f) << "only the left edge moves";
    EXPECT_EQ(rect->OffsetMax(), right);
}

} // namespace
} // namespace rewardstest
