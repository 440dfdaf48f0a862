#pragma once
// The developer screen the hidden gesture opens: the remote A/B values, switches that hide a running
// level's interface or background (for clean captures), unlock-all, reset, coins, free videos, twice
// the game speed, the ad service's debugger, and a demo of the tab bars.
#include "game/view/Controller.h"

#include <string>

namespace wag {
class UiText;
}

class DebugSettingsController : public Lumo::View::Controller {
public:
    static constexpr const char* DEBUGSETTINGS_SCENE_NAME = "DebugSettings";
    static constexpr const char* REMOTE_VARIABLES =
        "ab_experiment_group: {0}\nads_frequency_3: {1}\nads_trigger_3: {2}\nads_banner_3: {3}";
    static constexpr int ADD_MONEY = 50000;
    std::string SceneName() const override { return DEBUGSETTINGS_SCENE_NAME; }

    // Read by a level when it sets itself up, and again at once when switched here.
    static inline bool hideUI = false;
    static inline bool hideBackground = false;

    wag::Ref<wag::UiText> m_RemoteVariablesText;
    wag::Ref<wag::UiText> m_UIOnOffButtonText;
    wag::Ref<wag::UiText> m_BackgroundOnOffButtonText;
    wag::Ref<wag::UiText> m_FreeVideoButtonText;
    wag::Ref<wag::UiText> m_TimeScaleButtonText;

    void OnActive(const std::any& data) override;
    void OnUIOnOffButtonTap();
    void OnBackgroundOnOffButtonTap();
    void OnUnlockAllContentsButtonTap();
    void OnResetGameButtonTap();
    void OnAddMoneyButtonTap();
    void MediationDebuggerButtonTap();
    void OnFreeVideoButtonTap();
    void X2TimeScale();
    void OnTabsDemoButtonTap();
    // A loaded interstitial, whatever the pacing rules say.
    void OnShowAdButtonTap();
    void OnCloseButtonTap();

    static std::string RemoteVariablesText();

    static void Register();

protected:
    void OnFirstRun() override;

private:
    void RefreshLabels();
    // The debug switches that outlive this screen go back to their start values.
    static void ResetRunFlags();
    bool m_Leaving = false;
};
