#pragma once
// The component at the root of every screen's scene: the screen stack talks to it. Its template
// fields register once in RegisterViewTypes(); each controller type takes them with .Base<Controller>().
#include "engine/core/Component.h"
#include "game/view/ManagerData.h"

#include <string>

namespace wag {
class Canvas;
class Camera;
} // namespace wag

namespace Lumo::View {

class SceneAnimation;

class IController {
public:
    virtual ~IController() = default;
    virtual std::string SceneName() const = 0;
};

class Controller : public wag::Component, public IController {
public:
    wag::Ref<wag::Canvas> m_Canvas;
    wag::Ref<wag::Camera> m_Camera;
    bool FullScreen = false;
    wag::Ref<SceneAnimation> Animation;
    wag::Ref<wag::SceneObject> m_Shield;

    // Set by the manager when the scene is pushed.
    ManagerData* Data() const { return m_Data.get(); }
    void SetData(std::shared_ptr<ManagerData> data) { m_Data = std::move(data); }

    wag::Canvas* Canvas();
    wag::Camera* Camera() const;

    virtual void OnActive(const std::any& /*data*/) {}
    virtual void OnReFocus() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void OnKeyBack();

    void Show();
    void Hide();
    void CreateShield();
    void SetupCanvas(int sortingOrder);

private:
    std::shared_ptr<ManagerData> m_Data;
};

} // namespace Lumo::View
