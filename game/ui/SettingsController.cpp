#include "game/ui/SettingsController.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/Localizes.h"
#include "game/view/Manager.h"

void SettingsController::OnCreate() {
    const size_t count = std::min(m_LanguageButtons.size(), SupportedLanguage::ALL.size());
    for (size_t i = 0; i < count; ++i) {
        wag::Button* button = m_LanguageButtons[i].Get();
        if (!button) continue;
        // The button dies with this screen, so the handle it keeps never outlives the controller.
        button->AddListener(
            [self = wag::Ref<SettingsController>(this), language = SupportedLanguage::ALL[i]] {
                if (self) self->SelectLanguage(language);
            });
    }
}

void SettingsController::OnEnable() {
    RefreshLanguageButtons();
}

void SettingsController::OnCloseButtonTap() {
    Lumo::View::Manager::Close();
}

void SettingsController::SelectLanguage(const std::string& language) {
    Localizes::SetLanguage(language);
    Localizes::RefreshAll();
    RefreshLanguageButtons();
}

void SettingsController::RefreshLanguageButtons() {
    const int current = SupportedLanguage::IndexOf(Localizes::CurrentLanguage());
    for (size_t i = 0; i < m_LanguageButtons.size(); ++i) {
        wag::Button* button = m_LanguageButtons[i].Get();
        if (!button) continue;
        const bool selected = int(i) == current;
        if (auto* image = button->GetComponent<wag::UiImage>())
            image->SetSprite(selected ? m_SelectedSprite : m_NormalSprite);
        if (auto* label = button->Object().GetComponentInChildren<wag::UiText>(true))
            label->SetColor(selected ? m_SelectedTextColor : m_NormalTextColor);
    }
}
