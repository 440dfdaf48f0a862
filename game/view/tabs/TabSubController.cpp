/*
 * Gives a page the components it needs for fading and clipping, and settles at creation who
 * activates it. Hide sets the alpha to 0 and ApplyProgress raises it along a quadratic ease, so
 * progress 0.5 gives 0.25.
 */
#include "game/view/tabs/TabSubController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/view/Manager.h"
#include "game/view/tabs/TabController.h"

namespace Lumo::View {

void TabSubController::OnCreate() {
    m_AnimationDuration = Manager::SceneAnimationDuration();
    m_ShowEase = GetEasingFunction(EaseType::easeInQuad);
    wag::SceneObject& page = Object();
    auto* group = page.GetComponent<wag::CanvasGroup>();
    m_CanvasGroup = group ? group : page.AddComponent<wag::CanvasGroup>();
    if (!page.GetComponent<wag::UiImage>()) page.AddComponent<wag::UiImage>();
    if (!page.GetComponent<wag::Mask>()) page.AddComponent<wag::Mask>();
    const wag::SceneObject* root = &page;
    while (root->Parent())
        root = root->Parent();
    // Only the topmost object is asked for a TabController. With one there, this page leaves
    // OnActive to the controller, so it is not activated twice.
    if (root->GetComponent<TabController>()) return;
    OnActive({});
    StartRoutine(ShowAlone(Manager::SceneAnimationDuration()));
}

wag::Routine TabSubController::ShowAlone(double seconds) {
    co_await wag::WaitSeconds{seconds};
    OnShown();
}

void TabSubController::Hide() {
    if (wag::CanvasGroup* group = m_CanvasGroup.Get()) group->m_Alpha = 0;
}

void TabSubController::ApplyProgress(float progress) {
    if (wag::CanvasGroup* group = m_CanvasGroup.Get())
        group->m_Alpha = GetEasingFunction(EaseType::easeInQuad)(0, 1, progress);
}

} // namespace Lumo::View
