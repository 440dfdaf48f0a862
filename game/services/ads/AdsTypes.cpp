/*
 * Forwards to each class's own Register, so a new ad component type has to be added here.
 */
#include "game/services/ads/AdsTypes.h"

#include "game/services/ads/DebugSettingsController.h"
#include "game/services/ads/LocalAdView.h"
#include "game/services/ads/MaxManager.h"

void RegisterAdsTypes() {
    MaxManager::Register();
    LocalAdView::Register();
    DebugSettingsController::Register();
}
