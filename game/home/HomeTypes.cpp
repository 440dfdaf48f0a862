#include "game/home/HomeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/home/HomeController.h"

void RegisterHomeTypes() {
    wag::TypeRegistry::Register<HomeController>("HomeController")
        .Base<Lumo::View::Controller>()
        .Operation("OnStartButtonTap", &HomeController::OnStartButtonTap)
        .Operation("OnSettingButtonTap", &HomeController::OnSettingButtonTap);
}
