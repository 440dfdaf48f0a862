/*
 * Sends one pulse to the platform if the stored setting allows it.
 */
#include "game/ui/HapticManager.h"

#include "engine/platform/Platform.h"
#include "engine/store/Store.h"

void HapticManager::Vibrate() {
    if (wag::Store::GetInt(PREF_VIBRATION, 1) == 1) wag::Platform::Vibrate(VIBRATION_MS);
}
