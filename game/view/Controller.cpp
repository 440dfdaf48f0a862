#include "game/view/Controller.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/view/Manager.h"
#include "game/view/ManagerObject.h"
#include "game/view/SceneAnimation.h"

namespace Lumo::View {

using namespace wag;

wag::Canvas* Controller::Canvas() {
    if (!m_Canvas) m_Canvas = Ref<wag::Canvas>(Object().GetComponentInChildren<wag::Canvas>(true));
    return m_Canvas.Get();
}

wag::Camera* Controller::Camera() const {
    return m_Camera.Get();
}

void Controller::OnKeyBack() {
    // Closes this scene when it is layered; on the bottom scene (Home, a level) Close does nothing,
    // so there the back key is ignored rather than leaving a blank screen.
    Manager::Close();
}

void Controller::Show() {
    if (SceneAnimation* a = Animation.Get()) a->StartShow();
}

void Controller::Hide() {
    if (SceneAnimation* a = Animation.Get()) a->StartHide();
}

void Controller::SetupCanvas(int sortingOrder) {
    wag::Canvas* canvas = Canvas();
    if (!canvas) return;
    canvas->m_SortingOrder = sortingOrder;
    if (ManagerObject* o = Manager::Object()) canvas->SetCamera(o->UICamera());
}

void Controller::CreateShield() {
    wag::Canvas* canvas = Canvas();
    // The bottom scene gets none: nothing below it needs dimming.
    if (m_Shield || !canvas || canvas->m_SortingOrder < 1) return;
    SceneObject* shield = GetEngine().CreateObject("Shield", &canvas->Object());
    shield->SetLayer(Layers::NameToLayer("UI"));
    shield->GetTransform().SetAsFirstSibling(); // behind all of the scene's own UI
    shield->GetTransform().SetLocalScale(glm::vec3(1));
    glm::vec3 p = shield->GetTransform().LocalPosition();
    shield->GetTransform().SetLocalPosition({p.x, p.y, 0});
    auto* rect = shield->AddComponent<RectTransform>();
    rect->m_AnchorMin = {0, 0};
    rect->m_AnchorMax = {1, 1};
    rect->m_Pivot = {0.5f, 0.5f};
    // Overhangs the canvas by 2 units on every side.
    rect->SetOffsetMin({-2, -2});
    rect->SetOffsetMax({2, 2});
    auto* image = shield->AddComponent<UiImage>();
    image->m_Color = Manager::ShieldColor();
    image->m_RaycastTarget = true; // takes the touches meant for the scene below
    m_Shield = Ref<SceneObject>(shield);
}

} // namespace Lumo::View
