#pragma once
// The settings screen, opened over home: sound, vibration and reduced-motion switches, the language
// list, the publisher's pages, the privacy settings (where consent rules apply) and the way home.
// The switches are stored at once, so a restart keeps them.
#include "game/view/Controller.h"

#include <string>

namespace wag {
class Toggle;
class Dropdown;
class RectTransform;
} // namespace wag

class SettingsController : public Lumo::View::Controller {
public:
    static constexpr const char* SETTINGS_SCENE_NAME = "Settings";
    static constexpr const char* GAME_VOLUME = "GAME_VOLUME";
    static constexpr const char* VIBRATION = "VIBRATION";
    std::string SceneName() const override { return SETTINGS_SCENE_NAME; }

    wag::Ref<wag::Toggle> m_ToggleSound;
    wag::Ref<wag::Toggle> m_ToggleVibrate;
    wag::Ref<wag::Toggle> m_ToggleReducedMotion;
    // Its option texts are the language names of SupportedLanguage.
    wag::Ref<wag::Dropdown> m_LanguageDropdown;
    wag::Ref<wag::SceneObject> m_PrivacyButton;
    // Beside the privacy button; alone in the middle of its row when that is hidden.
    wag::Ref<wag::RectTransform> m_HomeButton;

    void OnActive(const std::any& data) override;
    void OnKeyBack() override;

    void ToggleSound(bool enable);
    void ToggleVibrate(bool enable);
    void ToggleReducedMotion(bool enable);
    void OnDropDownValueChanged(int value);
    void OnHomeButtonTap();
    void OnPrivacyButtonTap();
    void OnTwitterButtonTap();
    void OnInstagramButtonTap();
    void OnFacebookButtonTap();
    void OnYoutubeButtonTap();
    void OnWrenfieldButtonTap();

    // Bound to the scene's switches and list: each reads its control's new value.
    void OnSoundToggleValueChanged();
    void OnVibrateToggleValueChanged();
    void OnReducedMotionToggleValueChanged();
    void OnLanguageDropdownValueChanged();

private:
    bool m_Closing = false;
};
