#include "game/ui/PopupController.h"

#include "engine/core/Log.h"
#include "engine/ui/UiText.h"
#include "game/ui/PopupAnimation.h"
#include "game/view/Manager.h"

void PopupController::OnActive(const std::any& data) {
    HideUntilShown(*this);
    const auto* popup = std::any_cast<PopupData>(&data);
    if (!popup) {
        // Opened bare: the scene's own text and buttons stay, and closing runs nothing.
        if (data.has_value()) wag::Log::Error("Popup: the payload is not a PopupData; it is ignored");
        m_PopupData.reset();
        return;
    }
    m_PopupData = *popup;
    const bool ok = popup->type == PopupType::OK;
    if (auto* b = m_OkButton.Get()) b->SetActive(ok);
    if (auto* b = m_YesButton.Get()) b->SetActive(!ok);
    if (auto* b = m_NoButton.Get()) b->SetActive(!ok);
    if (auto* text = m_Text.Get()) text->SetText(popup->text);
}

void PopupController::OkButtonTap() {
    CloseWith(true);
}

void PopupController::CancelButtonTap() {
    CloseWith(false);
}

void PopupController::CloseWith(bool ok) {
    if (m_Closing) return;
    m_Closing = true;
    Lumo::View::Manager::Close();
    m_OkTapped = ok;
}

void PopupController::OnHidden() {
    if (!m_PopupData) return;
    // A copy: the callback may open the next popup while this one is being taken down.
    const Lumo::View::Callback run = m_OkTapped ? m_PopupData->onOk : m_PopupData->onCancel;
    if (run) run();
}
