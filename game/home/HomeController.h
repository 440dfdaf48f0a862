#pragma once
// The home scene's controller, for now a plain room: it logs what it is given and offers the way
// into a level and to the settings.
#include "game/view/Controller.h"

class HomeController : public Lumo::View::Controller {
public:
    static constexpr const char* HOME_SCENE_NAME = "Home";
    std::string SceneName() const override { return HOME_SCENE_NAME; }
    void OnActive(const std::any& data) override;

    void OnStartButtonTap();
    void OnSettingButtonTap();
};
