#pragma once
// The settings screen, for now a layered panel with the language list: one button per language,
// each showing the language's own name, the current one highlighted. A tap switches every open text
// at once.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/view/Controller.h"

#include <string>
#include <vector>

class SettingsController : public Lumo::View::Controller {
public:
    static constexpr const char* SETTINGS_SCENE_NAME = "Settings";
    std::string SceneName() const override { return SETTINGS_SCENE_NAME; }

    // In the order of SupportedLanguage::ALL.
    std::vector<wag::Ref<wag::Button>> m_LanguageButtons;
    wag::AssetRef<wag::Sprite> m_SelectedSprite, m_NormalSprite;
    wag::Color m_SelectedTextColor = wag::Color::White();
    wag::Color m_NormalTextColor = wag::Color::White();

    void OnCloseButtonTap();
    // Stores the language and re-translates every open text.
    void SelectLanguage(const std::string& language);
    // Highlights the button of the current language.
    void RefreshLanguageButtons();

protected:
    void OnCreate() override;
    void OnEnable() override;
};
