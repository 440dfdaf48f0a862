#pragma once
// One page of a tabbed screen: a small page controller that fades itself in. The page clips its
// content to its own rectangle. A page opened on its own (no tab controller above it) activates
// itself and reports itself shown after the scene animation length.
#include "engine/core/Routine.h"
#include "game/view/Tweener.h"

#include <any>
#include <string>

namespace wag {
class CanvasGroup;
}

namespace Lumo::View {

class TabController;

class TabSubController : public Tweener {
public:
    wag::Ref<TabController> tab;
    wag::Ref<wag::CanvasGroup> m_CanvasGroup;
    EasingFunction m_ShowEase = nullptr;

    virtual std::string SceneName() const { return {}; }
    virtual void OnKeyBack() {}
    virtual void OnActive(const std::any& /*data*/) {}
    virtual void OnShown() {}
    virtual void OnHidden() {}

    // Page alpha 0 (before its fade-in).
    void Hide();
    void ApplyProgress(float progress) override;
    void OnEndAnimation() override { OnShown(); }

protected:
    void OnCreate() override;

private:
    wag::Routine ShowAlone(double seconds);
};

} // namespace Lumo::View
