#include "game/ui/UiGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/AudioTypes.h"
#include "game/ui/LocalizationTypes.h"
#include "game/ui/PopupTypes.h"
#include "game/ui/SettingsController.h"
#include "game/ui/anim/UiAnimTypes.h"

void RegisterUiGameTypes() {
    RegisterLocalizationTypes();
    RegisterAudioGameTypes();
    RegisterPopupTypes();
    RegisterUiAnimTypes();
    wag::TypeRegistry::Register<SettingsController>("SettingsController")
        .Base<Lumo::View::Controller>()
        .Field("m_LanguageButtons", &SettingsController::m_LanguageButtons)
        .Field("m_SelectedSprite", &SettingsController::m_SelectedSprite)
        .Field("m_NormalSprite", &SettingsController::m_NormalSprite)
        .Field("m_SelectedTextColor", &SettingsController::m_SelectedTextColor)
        .Field("m_NormalTextColor", &SettingsController::m_NormalTextColor)
        .Operation("OnCloseButtonTap", &SettingsController::OnCloseButtonTap);
}
