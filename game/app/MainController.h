#pragma once
// The boot scene's controller: sets the quality tier, the volume and the screen-stack timings, brings
// up the loading overlay and opens the home scene.
#include "game/view/Controller.h"

class MainController : public Lumo::View::Controller {
public:
    static constexpr const char* MAIN_SCENE_NAME = "Main";
    std::string SceneName() const override { return MAIN_SCENE_NAME; }

protected:
    void OnCreate() override;
    void OnFirstRun() override;

private:
    static wag::Routine CoBoot();
};
