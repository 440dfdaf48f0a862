/*
 * Gathers the registration of the game's UI groups in one call; a new group has to be added here.
 */
#include "game/ui/UiGameTypes.h"

#include "game/ui/AudioTypes.h"
#include "game/ui/LocalizationTypes.h"
#include "game/ui/PopupTypes.h"
#include "game/ui/SettingsTypes.h"
#include "game/ui/anim/UiAnimTypes.h"

void RegisterUiGameTypes() {
    RegisterLocalizationTypes();
    RegisterAudioGameTypes();
    RegisterPopupTypes();
    RegisterUiAnimTypes();
    RegisterSettingsTypes();
}
