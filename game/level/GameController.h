#pragma once
// The level scene's controller, for now a plain scene: it logs the level it is given and offers the
// way back home.
#include "game/view/Controller.h"

class GameController : public Lumo::View::Controller {
public:
    static constexpr const char* GAME_SCENE_NAME = "Game";
    std::string SceneName() const override { return GAME_SCENE_NAME; }
    void OnActive(const std::any& data) override;

    void OnHomeButtonTap();
};
