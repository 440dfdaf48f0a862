#pragma once
// The tabbed sample screen: a page per pet kind, tabs that tint when chosen and go to their page
// when tapped, and a close button (the back key closes it too).
#include "engine/ui/PointerHandler.h"
#include "game/view/tabs/TabButton.h"
#include "game/view/tabs/TabController.h"
#include "game/view/tabs/TabSubController.h"

#include "engine/core/Color.h"

namespace Lumo::View {

class TabsDemoController : public TabController {
public:
    static constexpr const char* SCENE_NAME = "TabsDemo";
    std::string SceneName() const override { return SCENE_NAME; }
    void OnCloseButtonTap();
};

class TabsDemoPage : public TabSubController {
public:
    void OnKeyBack() override;
};

// A tab that shows which page is up by its colour and goes to its page when tapped.
class TabsDemoTab : public TabButton, public wag::PointerHandler {
public:
    wag::Color m_NormalColor = wag::Color::White();
    wag::Color m_ActiveColor = wag::Color::White();

    void SetNormal() override;
    void SetActive() override;
    unsigned PointerKinds() const override { return wag::POINTER_CLICK; }
    void OnPointerClick(const wag::PointerEvent&) override;

private:
    void Tint(const wag::Color& color);
};

} // namespace Lumo::View
