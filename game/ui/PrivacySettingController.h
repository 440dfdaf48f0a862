#pragma once
// The consent screen for analytics and personalised ads, with the list of ad partners and their
// privacy pages. Three panels: the benefits of consent (shown first on a first visit), the switches,
// and a warning when a consent is missing. The choice is stored on disk when the screen finishes;
// a changed advertising consent is told to the ad and app-event services where consent rules apply.
// It must be answered, so the back key does nothing here.
#include "game/view/Controller.h"

#include <string>

namespace wag {
class Toggle;
class UiText;
} // namespace wag

class PrivacySettingController : public Lumo::View::Controller {
public:
    static constexpr const char* PRIVACYSETTING_SCENE_NAME = "PrivacySetting";
    static constexpr const char* SHOW_GDPR = "SHOW_GDPR";
    static constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static constexpr const char* GDPR_ADVERTISING = "GDPR_ADVERTISING";
    static constexpr const char* PARTNER = "<b>Partners:</b> {0}";
    static constexpr const char* URL = "<link=\"{0}\">{1}</link>\n";
    static constexpr float PUNCH = 0.1f;
    static constexpr float PUNCH_SECONDS = 0.1f;
    std::string SceneName() const override { return PRIVACYSETTING_SCENE_NAME; }

    wag::Ref<wag::SceneObject> m_Setting;
    wag::Ref<wag::SceneObject> m_Benefit;
    wag::Ref<wag::SceneObject> m_Warning;
    wag::Ref<wag::Toggle> m_AnalyticsToggle;
    wag::Ref<wag::Toggle> m_AdvertisingToggle;
    wag::Ref<wag::UiText> m_PartnerNames;
    wag::Ref<wag::UiText> m_PartnerUrls;

    bool m_FirstTime = false;
    int m_GdprAnalytics = 1;
    int m_GdprAdvertising = 1;
    bool m_FromSetting = false;

    // A bool payload: true when opened from the settings screen.
    void OnActive(const std::any& data) override;
    void OnKeyBack() override {}

    void AcceptButtonTap();
    void BackButtonTap();
    void AgreeButtonTap();
    void NextButtonTap();
    void ReviewButtonTap();
    void UnderstandButtonTap();
    // The record of what was sent to the analytics services.
    void OnYourDataButtonTap();

    // The panel in front now (null before the screen has run).
    wag::SceneObject* Displayed() const { return m_Displayed.Get(); }

    static std::string PartnerNamesText();
    static std::string PartnerUrlsText();

protected:
    void OnFirstRun() override;

private:
    void Display(wag::SceneObject* panel);
    bool BothOn() const;
    void StoreConsents(int analytics, int advertising);
    void LoadScene();

    wag::Ref<wag::SceneObject> m_Displayed;
    bool m_Finished = false;
};
