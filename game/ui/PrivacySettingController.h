#pragma once
// The privacy settings, for now a layered panel that explains and closes.
#include "game/ui/PopupAnimation.h"
#include "game/view/Controller.h"

class PrivacySettingController : public Lumo::View::Controller {
public:
    static constexpr const char* PRIVACYSETTING_SCENE_NAME = "PrivacySetting";
    std::string SceneName() const override { return PRIVACYSETTING_SCENE_NAME; }
    // Hidden from the first frame: the window grows in with its backdrop.
    void OnActive(const std::any& /*data*/) override { HideUntilShown(*this); }

    void OnCloseButtonTap();
};
