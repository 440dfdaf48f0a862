#pragma once
// The settings screen, for now a layered panel that only closes.
#include "game/view/Controller.h"

class SettingsController : public Lumo::View::Controller {
public:
    static constexpr const char* SETTINGS_SCENE_NAME = "Settings";
    std::string SceneName() const override { return SETTINGS_SCENE_NAME; }

    void OnCloseButtonTap();
};
