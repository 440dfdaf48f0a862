#include "game/view/ViewTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/view/Controller.h"
#include "game/view/ManagerObject.h"
#include "game/view/SceneAnimation.h"

using namespace Lumo::View;

void RegisterViewTypes() {
    Tweener::RegisterEaseNames();
    wag::TypeRegistry::RegisterBase<Controller>()
        .Field("m_Canvas", &Controller::m_Canvas)
        .Field("m_Camera", &Controller::m_Camera)
        .Field("FullScreen", &Controller::FullScreen)
        .Field("Animation", &Controller::Animation);
    wag::TypeRegistry::Register<ManagerObject>("ManagerObject")
        .Field("m_Canvas", &ManagerObject::m_Canvas)
        .Field("m_BgCamera", &ManagerObject::m_BgCamera)
        .Field("m_UiCamera", &ManagerObject::m_UiCamera)
        .Field("m_Shield", &ManagerObject::m_Shield)
        .Field("m_FadeInEaseType", &ManagerObject::m_FadeInEaseType)
        .Field("m_FadeOutEaseType", &ManagerObject::m_FadeOutEaseType)
        .Field("m_ShieldColor", &ManagerObject::m_ShieldColor);
    wag::TypeRegistry::Register<SceneAnimation>("SceneAnimation")
        .Field("m_Controller", &SceneAnimation::m_Controller);
    wag::TypeRegistry::Register<CameraDestroyer>("CameraDestroyer");
    wag::TypeRegistry::Register<DontChangeCanvasCamera>("DontChangeCanvasCamera");
}
