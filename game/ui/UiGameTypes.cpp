#include "game/ui/UiGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/SettingsController.h"

void RegisterUiGameTypes() {
    wag::TypeRegistry::Register<SettingsController>("SettingsController")
        .Base<Lumo::View::Controller>()
        .Operation("OnCloseButtonTap", &SettingsController::OnCloseButtonTap);
}
