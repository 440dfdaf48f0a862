/*
 * Carries out the taps of the debug screen. Switch taps change static flags or the engine's time
 * scale and then redraw the labels from those values, so the labels keep no state of their own.
 * Taps that rewrite the player's data save it and go Home, and a shared flag lets only the first
 * of them through.
 */
#include "game/services/ads/DebugSettingsController.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/UiText.h"
#include "game/app/Static.h"
#include "game/data/Decors.h"
#include "game/data/Frames.h"
#include "game/data/Tools.h"
#include "game/data/User.h"
#include "game/level/GameController.h"
#include "game/services/ads/MaxManager.h"
#include "game/ui/Localizes.h"
#include "game/ui/PopupAnimation.h"
#include "game/view/Manager.h"

#include <algorithm>

std::string DebugSettingsController::RemoteVariablesText() {
    std::string text = REMOTE_VARIABLES;
    const std::string values[] = {MaxManager::ab_experiment_group, std::to_string(MaxManager::ads_frequency),
                                  std::to_string(MaxManager::ads_trigger),
                                  std::to_string(MaxManager::ads_banner)};
    // Every mark from {0} to {3} must occur in REMOTE_VARIABLES: find would give npos for an
    // absent one, and replace would then throw. The order of the values array decides the pairing,
    // so with ads_frequency at 3, "{1}" becomes "3".
    for (int i = 0; i < 4; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        text.replace(text.find(mark), mark.size(), values[i]);
    }
    return text;
}

void DebugSettingsController::OnActive(const std::any& /*data*/) {
    // Hidden from the first frame: the window comes in with its backdrop.
    HideUntilShown(*this);
}

void DebugSettingsController::OnFirstRun() {
    // Written once per screen; RefreshLabels does not touch it, so remote values that change later
    // do not appear here.
    if (auto* label = m_RemoteVariablesText.Get()) label->SetText(RemoteVariablesText());
    RefreshLabels();
}

void DebugSettingsController::RefreshLabels() {
    // The label tells the present state, not what a tap would do: hideUI true reads "UI Off".
    if (auto* label = m_UIOnOffButtonText.Get()) label->SetText(hideUI ? "UI Off" : "UI On");
    if (auto* label = m_BackgroundOnOffButtonText.Get())
        label->SetText(hideBackground ? "Background Off" : "Background On");
    if (auto* label = m_FreeVideoButtonText.Get())
        label->SetText(MaxManager::debugFreeRV ? "Free videos: on" : "Free videos");
    // Asks the clock itself, so the label also fits when the speed was raised on an earlier visit
    // to the screen.
    if (auto* label = m_TimeScaleButtonText.Get())
        label->SetText(wag::Time::Scale() >= 2 ? "Speed x2: on" : "Speed x2");
}

void DebugSettingsController::OnUIOnOffButtonTap() {
    hideUI = !hideUI;
    RefreshLabels();
    // Without a running level only the static flag changes, ready for the next level to read.
    if (GameController* level = GameController::instance()) level->SetupDebugUI();
}

void DebugSettingsController::OnBackgroundOnOffButtonTap() {
    hideBackground = !hideBackground;
    RefreshLabels();
    if (GameController* level = GameController::instance()) level->SetupDebugBackground();
}

void DebugSettingsController::OnUnlockAllContentsButtonTap() {
    // Unlock-all, reset and add-money share this flag. It is never cleared in this class, so once
    // one of them has begun, further taps on the three do nothing.
    if (m_Leaving) return;
    m_Leaving = true;
    UserData& user = User::data();
    // Runs in table order, which matters because a level shows the tool of a slot that was
    // unlocked last. Items already owned are skipped, so they are not unlocked a second time.
    for (const ToolData& tool : Tools::rawData())
        if (!user.IsToolUnlocked(tool.id)) user.UnlockTool(tool.id);
    for (const DecorData& decor : Decors::rawData())
        if (!user.IsDecorUnlocked(decor.id)) user.UnlockDecor(decor.id);
    for (const FrameData& frame : Frames::rawData())
        if (!user.IsFrameUnlocked(frame.id)) user.UnlockFrame(frame.id);
    // One save covers all three loops and comes before the change of screen.
    User::Save();
    Static::Home();
}

void DebugSettingsController::OnResetGameButtonTap() {
    if (m_Leaving) return;
    m_Leaving = true;
    // The store is emptied before User::Load below, so the player is read afresh from it. Without
    // that load, the old data would stay in memory and the next User::Save could write it back.
    wag::Store::DeleteAll();
    wag::Store::Save();
    // These values live in statics and engine settings, not in the store, so emptying the store
    // does not reset them.
    ResetRunFlags();
    User::Load();
    // The language key went too: the device picks again, and every open text follows.
    Localizes::RefreshAll();
    Static::Home();
}

void DebugSettingsController::ResetRunFlags() {
    hideUI = hideBackground = false;
    MaxManager::debugFreeRV = false;
    wag::Time::SetScale(1);
    wag::AudioDevice::SetMasterVolume(1);
}

void DebugSettingsController::OnAddMoneyButtonTap() {
    if (m_Leaving) return;
    m_Leaving = true;
    UserData& user = User::data();
    // The sum is capped: a player 20000 below MAX_MONEY gains 20000 from a tap, not the full
    // 50000.
    user.money = std::min(UserData::MAX_MONEY, user.money + ADD_MONEY);
    User::Save();
    Static::Home();
}

void DebugSettingsController::MediationDebuggerButtonTap() {
    MaxManager::Service().ShowMediationDebugger();
}

void DebugSettingsController::OnFreeVideoButtonTap() {
    // One way only: a second tap leaves it on, and within this class only ResetRunFlags turns it
    // off.
    MaxManager::debugFreeRV = true;
    RefreshLabels();
}

void DebugSettingsController::X2TimeScale() {
    // Sets the scale outright, so repeated taps stay at 2 and do not double again; ResetRunFlags
    // brings back 1.
    wag::Time::SetScale(2);
    RefreshLabels();
}

void DebugSettingsController::OnTabsDemoButtonTap() {
    Lumo::View::Manager::Add("TabsDemo");
}

void DebugSettingsController::OnShowAdButtonTap() {
    MaxManager::ForceShowInterstitialAds();
}

void DebugSettingsController::OnCloseButtonTap() {
    Lumo::View::Manager::Close();
}

void DebugSettingsController::Register() {
    using C = DebugSettingsController;
    // The strings are the names by which a template reaches these members, separate from the C++
    // names. Renaming a method leaves templates working as long as its string stays; changing a
    // string means changing the templates that use it.
    wag::TypeRegistry::Register<C>("DebugSettingsController")
        .Base<Lumo::View::Controller>()
        .Field("m_RemoteVariablesText", &C::m_RemoteVariablesText)
        .Field("m_UIOnOffButtonText", &C::m_UIOnOffButtonText)
        .Field("m_BackgroundOnOffButtonText", &C::m_BackgroundOnOffButtonText)
        .Field("m_FreeVideoButtonText", &C::m_FreeVideoButtonText)
        .Field("m_TimeScaleButtonText", &C::m_TimeScaleButtonText)
        .Operation("OnUIOnOffButtonTap", &C::OnUIOnOffButtonTap)
        .Operation("OnBackgroundOnOffButtonTap", &C::OnBackgroundOnOffButtonTap)
        .Operation("OnUnlockAllContentsButtonTap", &C::OnUnlockAllContentsButtonTap)
        .Operation("OnResetGameButtonTap", &C::OnResetGameButtonTap)
        .Operation("OnAddMoneyButtonTap", &C::OnAddMoneyButtonTap)
        .Operation("MediationDebuggerButtonTap", &C::MediationDebuggerButtonTap)
        .Operation("OnFreeVideoButtonTap", &C::OnFreeVideoButtonTap)
        .Operation("X2TimeScale", &C::X2TimeScale)
        .Operation("OnTabsDemoButtonTap", &C::OnTabsDemoButtonTap)
        .Operation("OnShowAdButtonTap", &C::OnShowAdButtonTap)
        .Operation("OnCloseButtonTap", &C::OnCloseButtonTap);
}
