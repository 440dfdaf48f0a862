#include "game/app/GameTypes.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/app/LoadingController.h"
#include "game/app/MainController.h"
#include "game/home/HomeController.h"
#include "game/level/GameController.h"
#include "game/ui/SettingsController.h"
#include "game/view/ManagerObject.h"
#include "game/view/SceneAnimation.h"

using namespace Lumo::View;

namespace {
template <class T> wag::TypeBuilder<T> RegisterController(const char* name) {
    auto t = wag::TypeRegistry::Register<T>(name);
    Controller::RegisterBaseFields(t);
    return t;
}
} // namespace

void RegisterGameTypes() {
    Tweener::RegisterEaseNames();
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

    RegisterController<MainController>("MainController");
    RegisterController<LoadingController>("LoadingController")
        .Field("m_LoadingIcon", &LoadingController::m_LoadingIcon)
        .Field("m_Speed", &LoadingController::m_Speed);
    RegisterController<HomeController>("HomeController")
        .Operation("OnStartButtonTap", &HomeController::OnStartButtonTap)
        .Operation("OnSettingButtonTap", &HomeController::OnSettingButtonTap);
    RegisterController<GameController>("GameController")
        .Operation("OnHomeButtonTap", &GameController::OnHomeButtonTap);
    RegisterController<SettingsController>("SettingsController")
        .Operation("OnCloseButtonTap", &SettingsController::OnCloseButtonTap);
}
