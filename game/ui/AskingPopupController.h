#pragma once
// The consent question: accept every privacy consent at once, or choose in the privacy settings.
// It must be answered, so the back key does nothing here.
#include "game/ui/PopupAnimation.h"
#include "game/view/Controller.h"

class AskingPopupController : public Lumo::View::Controller {
public:
    static constexpr const char* ASKINGPOPUP_SCENE_NAME = "AskingPopup";
    std::string SceneName() const override { return ASKINGPOPUP_SCENE_NAME; }
    // Hidden from the first frame: the window grows in with its backdrop.
    void OnActive(const std::any& /*data*/) override { HideUntilShown(*this); }

    void OnKeyBack() override {}

    void OnYesButtonTap();
    void OnNoButtonTap();

private:
    bool m_Closing = false;
};
