#include "game/services/ads/DebugSettingsController.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/ads/MaxManager.h"
#include "game/view/Manager.h"

void DebugSettingsController::OnCloseButtonTap() {
    Lumo::View::Manager::Close();
}

void DebugSettingsController::OnShowAdButtonTap() {
    MaxManager::ForceShowInterstitialAds();
}

void DebugSettingsController::Register() {
    wag::TypeRegistry::Register<DebugSettingsController>("DebugSettingsController")
        .Base<Lumo::View::Controller>()
        .Operation("OnCloseButtonTap", &DebugSettingsController::OnCloseButtonTap)
        .Operation("OnShowAdButtonTap", &DebugSettingsController::OnShowAdButtonTap);
}
