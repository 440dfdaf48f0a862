/*
 * Forwards to each manager's own registration, then to the separate list of ad types, so new types
 * join there.
 */
#include "game/services/ServicesTypes.h"

#include "game/services/ads/AdsTypes.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/services/analytics/FirebaseManager.h"

void RegisterServicesTypes() {
    FacebookManager::Register();
    AdjustManager::Register();
    FirebaseManager::Register();
    RegisterAdsTypes();
}
