#include "game/ui/SettingsController.h"

#include "game/view/Manager.h"

void SettingsController::OnCloseButtonTap() {
    Lumo::View::Manager::Close();
}
