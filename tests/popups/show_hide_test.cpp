// Every popup scene comes in and goes out with its animation: nothing of it shows on the frame it
// loads, the window and its backdrop are whole once it is shown, and faded out when it is hidden.
#include "PopupFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/view/Controller.h"

using namespace wag;
using namespace wag::test;
using Lumo::View::Manager;

namespace {

class ShowHide : public PopupFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The window's fade and the backdrop's alpha of the top scene.
    std::pair<float, float> Alphas() const {
        Lumo::View::Controller* top = Manager::TopController();
        SceneObject* window = top ? top->Object().FindChild("Canvas/Window") : nullptr;
        auto* group = window ? window->GetComponent<CanvasGroup>() : nullptr;
        SceneObject* shield = top ? top->m_Shield.Get() : nullptr;
        auto* backdrop = shield ? shield->GetComponent<UiImage>() : nullptr;
        return {group ? group->m_Alpha : -1, backdrop ? backdrop->m_Color.a : -1};
    }
};

TEST_P(ShowHide, HiddenOnItsFirstFrameWholeWhenShown) {
    const std::string scene = GetParam();
    Manager::Add(scene);
    ASSERT_TRUE(RunUntil([&] { return Saw(scene + ":active"); }));
    EXPECT_EQ(Alphas(), std::make_pair(0.0f, 0.0f)) << "seen before it grows in";
    bool growing = false; // seen part-way in: an animation, not a jump
    ASSERT_TRUE(RunUntil([&] {
        const float alpha = Alphas().first;
        if (alpha > 0 && alpha < 1) growing = true;
        return Saw(scene + ":shown");
    }));
    EXPECT_TRUE(growing);
    EXPECT_EQ(Alphas(), std::make_pair(1.0f, Manager::ShieldColor().a));
    Lumo::View::Controller* top = Manager::TopController();
    EXPECT_EQ(top->Object().FindChild("Canvas/Window")->GetTransform().LocalScale(), glm::vec3(1));

    Ref<CanvasGroup> group(top->Object().FindChild("Canvas/Window")->GetComponent<CanvasGroup>());
    float alphaWhenHidden = -1;
    const int l = Events::AddListener([&](std::string_view kind, const Json& f) {
        if (kind == "screen" && f["scene"] == scene && f["event"] == "hidden" && group)
            alphaWhenHidden = group->m_Alpha;
    });
    Manager::Close();
    bool between = false; // seen part-way faded: an animation, not a jump
    const bool hidden = RunUntil([&] {
        if (group && group->m_Alpha > 0 && group->m_Alpha < 1) between = true;
        return Saw(scene + ":hidden");
    });
    Events::RemoveListener(l);
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(between);
    EXPECT_EQ(alphaWhenHidden, 0) << "told hidden before its window had faded out";
    ASSERT_TRUE(Settle());
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShowHide,
                         ::testing::Values("Popup", "AskingPopup", "RatingPopup", "PrivacySetting"));

} // namespace
