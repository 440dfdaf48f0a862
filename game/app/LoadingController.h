#pragma once
// The loading overlay: a spinner that keeps turning on real time, above every scene.
#include "game/view/Controller.h"

class LoadingController : public Lumo::View::Controller {
public:
    static constexpr const char* LOADING_SCENE_NAME = "Loading";
    std::string SceneName() const override { return LOADING_SCENE_NAME; }

    wag::Ref<wag::SceneObject> m_LoadingIcon;
    float m_Speed = 50; // degrees per second

    void OnActive(const std::any& data) override;

protected:
    void OnFrame() override;

private:
    static wag::Routine CoDisableAfter(wag::Ref<LoadingController> self, float seconds);
};
