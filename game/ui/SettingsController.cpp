/*
 * Fills the controls from the stored settings when the screen opens, then applies each change as
 * the player makes it. A control's event arrives at its value-changed handler, which reads the
 * control and passes the value to the matching Toggle method or to OnDropDownValueChanged. Those
 * methods store or apply the setting and emit setting_changed. m_Closing is shared by the back key
 * and the home button, so only the first of them acts.
 */
#include "game/ui/SettingsController.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Events.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/app/Const.h"
#include "game/app/Static.h"
#include "game/services/ads/MaxManager.h"
#include "game/ui/Localizes.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/ToggleValueChanged.h"
#include "game/view/Manager.h"
#include "game/view/ScreenMotion.h"

void SettingsController::OnActive(const std::any& /*data*/) {
    // Hidden from the first frame: the window comes in with its backdrop.
    HideUntilShown(*this);
    // The volume is kept as a switch, 1 for on and 0 for off; with nothing stored the sound is on.
    const int volume = wag::Store::GetInt(GAME_VOLUME, 1);
    wag::AudioDevice::SetMasterVolume(float(volume));
    if (wag::Toggle* sound = m_ToggleSound.Get()) {
        sound->SetIsOnWithoutNotify(volume == 1);
        // The silent set above tells no listener, so the switch's picture and colour are brought
        // in line by hand.
        if (auto* look = sound->GetComponent<ToggleValueChanged>()) look->UpdateUI(volume == 1);
    }
    // Set through the notifying call, unlike the other two switches, so ToggleVibrate has to cope
    // with a value equal to the stored one.
    if (wag::Toggle* vibrate = m_ToggleVibrate.Get()) vibrate->SetIsOn(wag::Store::GetInt(VIBRATION, 1) == 1);
    if (wag::Toggle* motion = m_ToggleReducedMotion.Get()) {
        const bool reduced = wag::Store::GetInt(Lumo::Utils::ScreenMotion::PREF_REDUCED_MOTION, 0) == 1;
        motion->SetIsOnWithoutNotify(reduced);
        if (auto* look = motion->GetComponent<ToggleValueChanged>()) look->UpdateUI(reduced);
    }
    if (wag::Dropdown* list = m_LanguageDropdown.Get()) {
        // No option of the current language: the first shows, and the language stays as it is.
        const std::string current = Localizes::CurrentLanguage();
        int selected = 0;
        for (size_t i = 0; i < list->m_Options.size(); ++i)
            if (list->m_Options[i] == current) {
                selected = int(i);
                break;
            }
        list->SetValueWithoutNotify(selected);
    }
    if (auto* privacy = m_PrivacyButton.Get()) privacy->SetActive(MaxManager::isEuropean);
    if (auto* home = m_HomeButton.Get(); home && !MaxManager::isEuropean) home->m_AnchoredPosition.x = 0;
}

void SettingsController::OnKeyBack() {
    if (m_Closing) return;
    // Set before the base call, so a second back press or a tap on home during the close is
    // ignored.
    m_Closing = true;
    Lumo::View::Controller::OnKeyBack();
    wag::Store::Save();
}

namespace {
// Opening the screen sets the vibration switch, which lands here with the value it already has
// (stored, or the default of on): only a change is written. True when it wrote one.
bool Keep(const char* key, bool enable) {
    // The default of 1 below must match the one OnActive reads with. With nothing stored,
    // switching on writes nothing and switching off writes 0. Reduced motion is off by default, so
    // it can't go through here.
    const int value = enable ? 1 : 0;
    if (wag::Store::GetInt(key, 1) == value) return false;
    wag::Store::SetInt(key, value);
    wag::Store::Save();
    return true;
}

void Changed(const char* name, bool on) {
    wag::Events::Emit("setting_changed", {{"name", name}, {"value", on}});
}
} // namespace

// The result of Keep is not used: the device volume is set and the event emitted even when the
// stored value is the same. OnActive therefore sets this switch silently, or opening the screen
// would be recorded as a change.
void SettingsController::ToggleSound(bool enable) {
    Keep(GAME_VOLUME, enable);
    wag::AudioDevice::SetMasterVolume(enable ? 1.0f : 0.0f);
    Changed("sound", enable);
}

void SettingsController::ToggleVibrate(bool enable) {
    if (Keep(VIBRATION, enable)) Changed("vibration", enable);
}

// Emits on each call without comparing with the stored value, so this switch too must be filled
// silently when the screen opens.
void SettingsController::ToggleReducedMotion(bool enable) {
    Lumo::Utils::ScreenMotion::SetReducedMotion(enable);
    wag::Store::Save();
    Changed("reduced_motion", enable);
}

void SettingsController::OnDropDownValueChanged(int value) {
    wag::Dropdown* list = m_LanguageDropdown.Get();
    // With three options, 0 to 2 pass, while -1 and 3 leave the language alone.
    if (!list || value < 0 || size_t(value) >= list->m_Options.size()) return;
    Localizes::SetLanguage(list->m_Options[size_t(value)]);
    // Has to follow SetLanguage, so that the refreshed texts are taken in the new language.
    Localizes::RefreshAll();
    wag::Events::Emit("setting_changed", {{"name", "language"}, {"value", list->m_Options[size_t(value)]}});
}

void SettingsController::OnHomeButtonTap() {
    if (m_Closing) return;
    // Shares the flag with OnKeyBack: after a tap on home the back key no longer closes the screen
    // a second time.
    m_Closing = true;
    Static::Home();
}

void SettingsController::OnPrivacyButtonTap() {
    if (!MaxManager::isEuropean) return;
    Lumo::View::Manager::Add("PrivacySetting", std::any(true));
}

void SettingsController::OnTwitterButtonTap() {
    wag::Platform::OpenUrl(Const::TWITTER_URL);
}

void SettingsController::OnInstagramButtonTap() {
    wag::Platform::OpenUrl(Const::INSTAGRAM_URL);
}

void SettingsController::OnFacebookButtonTap() {
    wag::Platform::OpenUrl(Const::FACEBOOK_URL);
}

void SettingsController::OnYoutubeButtonTap() {
    wag::Platform::OpenUrl(Const::YOUTUBE_URL);
}

void SettingsController::OnWrenfieldButtonTap() {
    wag::Platform::OpenUrl(Const::WEBSITES_URL);
}

void SettingsController::OnSoundToggleValueChanged() {
    if (m_ToggleSound) ToggleSound(m_ToggleSound->IsOn());
}

void SettingsController::OnVibrateToggleValueChanged() {
    if (m_ToggleVibrate) ToggleVibrate(m_ToggleVibrate->IsOn());
}

void SettingsController::OnReducedMotionToggleValueChanged() {
    if (m_ToggleReducedMotion) ToggleReducedMotion(m_ToggleReducedMotion->IsOn());
}

void SettingsController::OnLanguageDropdownValueChanged() {
    if (m_LanguageDropdown) OnDropDownValueChanged(m_LanguageDropdown->Value());
}
