#pragma once
// Show/hide of a layered scene by two authored clips ("Show" and "Hide") on the clip player of the
// same object. The clips are stretched to the scene animation length and advanced here on real
// time, so they play while the game is paused; the player itself is kept from advancing them.
#include "game/view/SceneAnimation.h"

#include <string>

namespace wag {
class ClipPlayer;
class ClipState;
} // namespace wag

namespace Lumo::View {

class SceneLegacyAnimation : public SceneAnimation {
public:
    std::string m_ShowAnimName = "Show";
    std::string m_HideAnimName = "Hide";

    double m_TimeAtLastFrame = 0, m_TimeAtCurrentFrame = 0;
    float m_DeltaTime = 0, m_AccumTime = 0;
    std::string m_CurrClipName;
    bool m_IsPlayingLegacyAnim = false;
    bool m_IsEndAnim = false;

    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;
    void PlayAnimation(wag::ClipPlayer& anim, const std::string& clip);
    void AnimationUpdate();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    wag::ClipPlayer* Player();
    wag::ClipState* Current();
    wag::Ref<wag::ClipPlayer> m_Animation;
};

} // namespace Lumo::View
