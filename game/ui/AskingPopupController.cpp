#include "game/ui/AskingPopupController.h"

#include "engine/store/Store.h"
#include "game/view/Manager.h"

void AskingPopupController::OnYesButtonTap() {
    if (m_Closing) return;
    m_Closing = true;
    wag::Store::SetInt("SHOW_GDPR", 1);
    wag::Store::SetInt("GDPR_ANALYTICS", 1);
    wag::Store::SetInt("GDPR_ADVERTISING", 1);
    wag::Store::Save();
    Lumo::View::Manager::Close();
}

void AskingPopupController::OnNoButtonTap() {
    // The question stays open below the settings and is answered when they close.
    Lumo::View::Manager::Add("PrivacySetting");
}
