#include "game/home/HomeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/home/HomeController.h"

void RegisterHomeTypes() {
    wag::TypeRegistry::Register<HomeController>("HomeController")
        .Base<Lumo::View::Controller>()
        .Operation("OnStartButtonTap", &HomeController::OnStartButtonTap)
        .Operation("OnSettingButtonTap", &HomeController::OnSettingButtonTap)
        .Operation("OnWatchVideoButtonTap", &HomeController::OnWatchVideoButtonTap)
        // The demo buttons, until the real home screen replaces them.
        .Operation("OnDemoMessageButtonTap", &HomeController::OnDemoMessageButtonTap)
        .Operation("OnDemoQuestionButtonTap", &HomeController::OnDemoQuestionButtonTap)
        .Operation("OnDemoConsentButtonTap", &HomeController::OnDemoConsentButtonTap)
        .Operation("OnDemoRatingButtonTap", &HomeController::OnDemoRatingButtonTap);
}
