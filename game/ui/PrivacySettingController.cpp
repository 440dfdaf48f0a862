/*
 * Runs the consent screen: it loads the stored choices into the switches, moves between three
 * panels, and stores the answer. OnFirstRun reads the store and picks the opening panel, and the
 * buttons then either bring another panel forward through Display or finish. Finishing goes
 * through StoreConsents and then LoadScene, in that order, because LoadScene reads the advertising
 * choice back from the store. m_Finished then makes the finishing buttons ignore further taps.
 */
#include "game/ui/PrivacySettingController.h"

#include "engine/core/Transform.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "game/app/Static.h"
#include "game/data/Partners.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/PopupAnimation.h"
#include "game/view/Manager.h"

namespace {
// Replaces each "{0}" and searches on after the inserted value, so a value that itself holds "{0}"
// cannot make the loop endless.
std::string Fill(std::string pattern, const std::string& value) {
    for (size_t at = pattern.find("{0}"); at != std::string::npos;
         at = pattern.find("{0}", at + value.size()))
        pattern.replace(at, 3, value);
    return pattern;
}
} // namespace

std::string PrivacySettingController::PartnerNamesText() {
    std::string names;
    for (const PartnerData& p : Partners::data())
        names += p.name + ", ";
    return Fill(PARTNER, names);
}

std::string PrivacySettingController::PartnerUrlsText() {
    std::string text;
    for (const PartnerData& p : Partners::data()) {
        std::string line = URL;
        // The first mark is the link's target and the second its visible text, so both get the
        // address. URL must hold both marks: with one missing, find returns npos and replace
        // throws.
        line.replace(line.find("{0}"), 3, p.privacy_url);
        line.replace(line.find("{1}"), 3, p.privacy_url);
        text += line;
    }
    return text;
}

void PrivacySettingController::OnActive(const std::any& data) {
    // Hidden from the first frame: the window grows in with its backdrop.
    HideUntilShown(*this);
    // The pointer form of any_cast gives null for an empty or different payload, and m_FromSetting
    // then keeps its value.
    if (const bool* fromSetting = std::any_cast<bool>(&data)) m_FromSetting = *fromSetting;
}

void PrivacySettingController::OnFirstRun() {
    // A key never stored reads as 0, which marks a first visit; the two consents read as 1 until a
    // choice is stored.
    m_FirstTime = wag::Store::GetInt(SHOW_GDPR, 0) == 0;
    m_GdprAnalytics = wag::Store::GetInt(GDPR_ANALYTICS, 1);
    m_GdprAdvertising = wag::Store::GetInt(GDPR_ADVERTISING, 1);
    if (auto* t = m_AnalyticsToggle.Get()) t->SetIsOn(m_GdprAnalytics == 1);
    if (auto* t = m_AdvertisingToggle.Get()) t->SetIsOn(m_GdprAdvertising == 1);
    if (auto* label = m_PartnerNames.Get()) label->SetText(PartnerNamesText());
    if (auto* label = m_PartnerUrls.Get()) label->SetText(PartnerUrlsText());
    Display(m_FirstTime ? m_Benefit.Get() : m_Setting.Get());
}

void PrivacySettingController::Display(wag::SceneObject* panel) {
    // Tested before the others are hidden, so a panel not set in the scene leaves the current one
    // up.
    if (!panel) return;
    // Only the front panel is shown: the ones behind would peek out while it punches.
    for (wag::SceneObject* other : {m_Setting.Get(), m_Benefit.Get(), m_Warning.Get()})
        if (other && other != panel) other->SetActive(false);
    panel->SetActive(true);
    panel->GetTransform().SetAsLastSibling();
    m_Displayed = panel;
    wag::Transform& t = panel->GetTransform();
    wag::Tweens::Kill(*panel, true);
    wag::Tweens::PunchScale(t, glm::vec3(PUNCH), PUNCH_SECONDS, 10, 1.0f).SetRealTime().SetOwner(this);
}

// A switch missing from the scene counts as off.
bool PrivacySettingController::BothOn() const {
    return m_AnalyticsToggle && m_AnalyticsToggle->IsOn() && m_AdvertisingToggle &&
           m_AdvertisingToggle->IsOn();
}

void PrivacySettingController::StoreConsents(int analytics, int advertising) {
    wag::Store::SetInt(GDPR_ANALYTICS, analytics);
    wag::Store::SetInt(GDPR_ADVERTISING, advertising);
    wag::Store::Save();
}

void PrivacySettingController::AcceptButtonTap() {
    if (m_Finished) return;
    if (!BothOn()) {
        Display(m_Warning.Get());
        return;
    }
    StoreConsents(1, 1);
    LoadScene();
}

void PrivacySettingController::BackButtonTap() {
    if (m_Finished) return;
    // On a first visit this leads back to the benefits whatever the switches say; later it
    // finishes if both are on.
    if (m_FirstTime || !BothOn()) {
        Display(m_Benefit.Get());
        return;
    }
    StoreConsents(1, 1);
    LoadScene();
}

void PrivacySettingController::AgreeButtonTap() {
    if (m_Finished) return;
    // Stores both consents as given without looking at the switches.
    StoreConsents(1, 1);
    LoadScene();
}

void PrivacySettingController::NextButtonTap() {
    Display(m_Setting.Get());
}

void PrivacySettingController::ReviewButtonTap() {
    Display(m_Setting.Get());
}

void PrivacySettingController::UnderstandButtonTap() {
    if (m_Finished) return;
    const auto on = [](const wag::Ref<wag::Toggle>& t) { return t && t->IsOn() ? 1 : 0; };
    // Stores the switches as they stand: analytics on and advertising off gives 1 and 0.
    StoreConsents(on(m_AnalyticsToggle), on(m_AdvertisingToggle));
    LoadScene();
}

void PrivacySettingController::OnYourDataButtonTap() {
    if (m_Finished) return;
    Lumo::View::Manager::Add("YourData");
}

void PrivacySettingController::LoadScene() {
    m_Finished = true;
    if (MaxManager::isEuropean) {
        const int advertising = wag::Store::GetInt(GDPR_ADVERTISING, 1);
        // Compares with the value OnFirstRun read: 1 then and 0 now tells both services false,
        // while an unchanged value sends nothing.
        if (advertising != m_GdprAdvertising) {
            MaxManager::Service().SetHasUserConsent(advertising == 1);
            FacebookManager::SetAdvertiserTrackingEnabled(advertising == 1);
        }
    }
    if (m_FirstTime) {
        // Written just at the finish, so a player who quits before answering gets the first visit
        // again.
        wag::Store::SetInt(SHOW_GDPR, 1);
        wag::Store::Save();
        Static::Home();
    } else if (m_FromSetting) {
        // Opened from the settings, the screen closes; otherwise the game goes on to Home.
        Lumo::View::Manager::Close();
    } else {
        Static::Home();
    }
}
