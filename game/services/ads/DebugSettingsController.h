#pragma once
// The developer screen the hidden gesture opens. For now it only proves the gesture and lets a
// developer bring up an ad by hand; the full debug screen takes its place later.
#include "game/view/Controller.h"

class DebugSettingsController : public Lumo::View::Controller {
public:
    static constexpr const char* DEBUGSETTINGS_SCENE_NAME = "DebugSettings";
    std::string SceneName() const override { return DEBUGSETTINGS_SCENE_NAME; }

    void OnCloseButtonTap();
    // A loaded interstitial, whatever the pacing rules say.
    void OnShowAdButtonTap();

    static void Register();
};
