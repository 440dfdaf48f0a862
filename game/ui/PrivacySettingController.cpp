#include "game/ui/PrivacySettingController.h"

#include "game/view/Manager.h"

void PrivacySettingController::OnCloseButtonTap() {
    Lumo::View::Manager::Close();
}
