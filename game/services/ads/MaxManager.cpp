/*
 * Runs the game's side of advertising over an IAdService: keeps an interstitial and a rewarded
 * video loaded, decides when they may show and gives the caller its answer. OnCreate claims the
 * single instance, OnFirstRun starts the service, and the service's answer leads through
 * SetupABTesting to Init, which installs the event handlers and asks for the first ads. After that
 * the handlers drive the cycle, loading again after a close or a failure. The service, the load
 * slots and the pending callbacks live outside the component, so they outlast it and ResetForTests
 * has to clear them. OnFrame watches for a hidden debug gesture.
 */
#include "game/services/ads/MaxManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/app/Const.h"
#include "game/services/ads/AdSettings.h"
#include "game/services/ads/LocalAdNetwork.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/Localizes.h"
#include "game/ui/PopupData.h"
#include "game/view/Manager.h"

#include <charconv>
#include <string_view>

namespace {

wag::Ref<MaxManager> g_instance;
// Made on first use by Service() and not owned by the manager component.
std::unique_ptr<IAdService> g_service;

// Per kind of full-screen ad: a load under way (so a second request asks nothing of the service),
// and the placement of the ad on screen, for the event log.
struct Slot {
    // Set by the load functions and cleared by the loaded and load-failed handlers. While it is
    // set new requests are refused, so both outcomes must clear it.
    bool loading = false;
    std::string placement;
};
Slot g_interstitial, g_rewarded;

// The English text, for a translation table that lacks the key.
constexpr const char* NOT_READY_TEXT = "The video ads is not ready yet. Please try again later.";
// A held press adds frame times that sum to just under a whole second count.
constexpr float HOLD_SLACK = 1e-4f;
// Real time is kept as a float: a close and a request 15 s apart must pass even when rounding puts
// them a hair under. A millisecond is far below a frame.
constexpr double PACING_SLACK = 1e-3;

// The key and ad unit ids are build settings issued by the ad service; a mistyped one fails the build
// rather than every ad request.
constexpr bool KeyShaped(std::string_view key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_'))
            return false;
    return true;
}
constexpr bool UnitShaped(std::string_view id) {
    // Letters must be lower case: A to F are refused.
    if (id.size() != 16) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'f') || (c >= '0' && c <= '9'))) return false;
    return true;
}
static_assert(KeyShaped(Const::MAX_SDK_KEY), "SDK key: 86 of [A-Za-z0-9-_]");
static_assert(UnitShaped(Const::MAX_INTERSTITIAL_ID), "ad unit id: 16 of [0-9a-f]");
static_assert(UnitShaped(Const::MAX_REWARD_ID), "ad unit id: 16 of [0-9a-f]");
static_assert(UnitShaped(Const::MAX_BANNER_ID), "ad unit id: 16 of [0-9a-f]");

// The common part of the ad events. An empty placement is left out rather than logged as an empty
// string.
wag::Json Fields(AdFormat format, const std::string& placement = {}) {
    wag::Json fields = {{"format", AdFormatName(format)}};
    if (!placement.empty()) fields["placement"] = placement;
    return fields;
}

// Taken out before the call: a callback may show the next ad and set its own.
template <class F, class... A> void CallOnce(F& pending, A... args) {
    // An empty callback is allowed and does nothing, so callers need not test for one.
    if (!pending) return;
    F run = std::move(pending);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // a later call might run it again.
    pending = nullptr;
    run(args...);
}

} // namespace

MaxManager* MaxManager::instance() {
    return g_instance.Get();
}

// Reads the ad settings only when no service exists yet, so a service put in by SetServiceForTests
// beforehand is used as it is.
IAdService& MaxManager::Service() {
    if (!g_service) g_service = std::make_unique<LocalAdNetwork>(AdSettings::Load());
    return *g_service;
}

// Takes ownership and destroys the previous service. The handlers sit in the service's own
// notifications, so a replacement has to be in place before OnCreate installs the first of them.
void MaxManager::SetServiceForTests(std::unique_ptr<IAdService> service) {
    g_service = std::move(service);
}

// Puts back the state that is not tied to one component, which would otherwise carry over from one
// test into the next. A static or file-level variable added to this class needs a line here.
void MaxManager::ResetForTests() {
    g_service.reset();
    g_instance.Reset();
    g_interstitial = {};
    g_rewarded = {};
    interstitialTime = -30;
    gdprPopup = isEuropean = false;
    ab_experiment_group.clear();
    ads_frequency = ads_trigger = ads_banner = 0;
    debugFreeRV = createdBanner = false;
    OnInterstitialClosed = nullptr;
    OnRewardedVideoCompleted = nullptr;
    interstitialAdUnitId.clear();
    rewardedAdUnitId.clear();
    bannerAdUnitId.clear();
}

// --- start-up

void MaxManager::OnCreate() {
    // A second manager, for instance from a scene loaded again, removes itself and leaves before
    // m_Live is set. OnFirstRun, OnFrame and OnDestroy test that flag, so the duplicate neither
    // starts the service nor clears the first one's handlers.
    if (MaxManager* other = g_instance.Get(); other && other != this) {
        GetEngine().Destroy(&Object());
        return;
    }
    // Counts as a close 30 seconds before the clock's zero. With ads_frequency at 15 the first
    // interstitial passes the time test at once; with 45 it has to wait until the clock reads 15.
    interstitialTime = -30;
    interstitialAdUnitId = Const::MAX_INTERSTITIAL_ID;
    rewardedAdUnitId = Const::MAX_REWARD_ID;
    bannerAdUnitId = Const::MAX_BANNER_ID;
    g_instance = this;
    m_Live = true;
    GetEngine().KeepAcrossLoads(&Object());
    // Installed here, before OnFirstRun starts the service, because the answer may come inside
    // InitializeSdk. The handler holds a Ref rather than this and does nothing if the manager is
    // gone.
    Service().Notifications().onSdkInitialized =
        [self = wag::Ref<MaxManager>(this)](const AdConfiguration& configuration) {
            constexpr bool adsTrackingEnable = false;
            if (MaxManager* m = self.Get()) m->OnSdkInitialized(configuration, adsTrackingEnable);
        };
}

void MaxManager::OnFirstRun() {
    if (!m_Live) return;
    // The key has to be in the service before it is started.
    Service().SetSdkKey(Const::MAX_SDK_KEY);
    Service().InitializeSdk();
}

// Tests g_service directly, because Service() would create a new one just to clear its handlers. A
// duplicate manager is not live and leaves the handlers alone.
void MaxManager::OnDestroy() {
    // The service outlives the component: it must not call back into a manager that is gone.
    if (m_Live && g_service) g_service->Notifications() = {};
}

// The order matters: the remote values must be read before ads_ready reports them and before Init
// looks at ads_banner. The event also goes out ahead of the first ad_requested, which Init causes.
void MaxManager::OnSdkInitialized(const AdConfiguration& configuration, bool adsTrackingEnable) {
    if (configuration.consentDialogState == AdConfiguration::ConsentDialogState::Applies) {
        gdprPopup = true;
        isEuropean = true;
    }
    SetupABTesting();
    wag::Events::Emit("ads_ready", {{"european", isEuropean},
                                    {"gdpr_popup", gdprPopup},
                                    {"ads_frequency", ads_frequency},
                                    {"ads_trigger", ads_trigger},
                                    {"ads_banner", ads_banner},
                                    {"ab_experiment_group", ab_experiment_group}});
    Init(adsTrackingEnable);
}

// A missing or empty value gives the fallback quietly; a malformed one gives it too, but logs an
// error.
int MaxManager::RemoteInt(const char* name, int fallback) {
    const std::string text = Service().GetVariable(name, "");
    if (text.empty()) return fallback;
    int value = 0;
    const char* end = text.data() + text.size();
    // Decimal digits with an optional minus, nothing else: "15", "-1"; not "+3", " 3", "3s" or "0x1".
    const auto [at, ec] = std::from_chars(text.data(), end, value, 10);
    // Parsing stops at the first character that is no digit, so "3s" yields 3 without an error and
    // only the end test refuses it. A number too large for an int sets ec and also ends in the
    // fallback.
    if (ec == std::errc() && at == end) return value;
    wag::Log::Error(std::string("remote value ") + name + " = \"" + text +
                    "\" is not a decimal integer; using " + std::to_string(fallback));
    return fallback;
}

// Fills the static settings that the rest of the class reads: ads_frequency is the least number of
// seconds between interstitials, and ads_banner must be exactly 1 for a banner.
void MaxManager::SetupABTesting() {
    ads_frequency = RemoteInt(ADS_FREQUENCY_VAR, Const::ADS_FREQUENCE);
    wag::Log::Message(std::string(ADS_FREQUENCY_VAR) + " = " + std::to_string(ads_frequency));
    ads_trigger = RemoteInt(ADS_TRIGGER_VAR, ADS_TRIGGER_DEFAULT);
    wag::Log::Message(std::string(ADS_TRIGGER_VAR) + " = " + std::to_string(ads_trigger));
    ads_banner = RemoteInt(ADS_BANNER_VAR, Const::SHOW_BANNER);
    wag::Log::Message(std::string(ADS_BANNER_VAR) + " = " + std::to_string(ads_banner));
    const std::string group = Service().GetVariable(AB_GROUP_VAR, "");
    // A missing group and an empty one are treated alike, so events carry a non-empty name in
    // either case.
    ab_experiment_group = group.empty() ? AB_GROUP_UNKNOWN : group;
    wag::Log::Message(std::string(AB_GROUP_VAR) + " = " + ab_experiment_group);
}

void MaxManager::Init(bool adsTrackingEnable) {
    // A repeated answer from the service must not install the handlers and start the other
    // services again.
    if (m_Inited) return;
    m_Inited = true;
    InitializeInterstitialAds();
    InitializeRewardedAds();
    if (ads_banner == 1) InitializeBannerAds();
    Service().InitializeCrossPromo();
    AdjustManager::Init();
    // If the service was already started elsewhere, this callback is not registered, so the
    // options and the group event are not sent from here. The lambda captures no manager and reads
    // the static group when it runs.
    if (!FacebookManager::IsInitialized() && !FacebookManager::IsInitializing())
        FacebookManager::InitService([adsTrackingEnable] {
            if (adsTrackingEnable) FacebookManager::SetATE(true);
            FacebookManager::SetDataProcessingOptions({});
            FacebookManager::ActivateApp();
            FacebookManager::LogGameEvent(FacebookManager::AB_EXPERIMENT_GROUP, FacebookManager::GROUPS,
                                          ab_experiment_group);
        });
}

// The handlers are set before the first load, because a service may answer inside the request:
// LocalAdNetwork does so when no engine is running. They hold a Ref, so an event that comes after
// the manager is gone is ignored.
void MaxManager::InitializeInterstitialAds() {
    AdNotifications& n = Service().Notifications();
    const wag::Ref<MaxManager> self(this);
    n.onInterstitialLoaded = [self](const std::string& id, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnInterstitialLoadedEvent(id, info);
    };
    n.onInterstitialLoadFailed = [self](const std::string& id, const AdError& error) {
        if (MaxManager* m = self.Get()) m->OnInterstitialFailedEvent(id, error);
    };
    n.onInterstitialDisplayFailed = [self](const std::string& id, const AdError& error, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->InterstitialFailedToDisplayEvent(id, error, info);
    };
    n.onInterstitialHidden = [self](const std::string& id, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnInterstitialDismissedEvent(id, info);
    };
    n.onInterstitialDisplayed = [self](const std::string& id, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnInterstitialDisplayedEvent(id, info);
    };
    LoadInterstitial();
}

// Follows the same order as for interstitials, with handlers first and the load last. The
// received-reward and hidden events are separate and may come in either order;
// OnRewardedAdDismissedEvent deals with both.
void MaxManager::InitializeRewardedAds() {
    AdNotifications& n = Service().Notifications();
    const wag::Ref<MaxManager> self(this);
    n.onRewardedLoaded = [self](const std::string& id, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnRewardedAdLoadedEvent(id, info);
    };
    n.onRewardedLoadFailed = [self](const std::string& id, const AdError& error) {
        if (MaxManager* m = self.Get()) m->OnRewardedAdFailedEvent(id, error);
    };
    n.onRewardedDisplayFailed = [self](const std::string& id, const AdError& error, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnRewardedAdFailedToDisplayEvent(id, error, info);
    };
    n.onRewardedDisplayed = [self](const std::string& id, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnRewardedAdDisplayedEvent(id, info);
    };
    n.onRewardedClicked = [self](const std::string& id, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnRewardedAdClickedEvent(id, info);
    };
    n.onRewardedHidden = [self](const std::string& id, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnRewardedAdDismissedEvent(id, info);
    };
    n.onRewardedReceivedReward = [self](const std::string& id, const AdReward& reward, const AdInfo& info) {
        if (MaxManager* m = self.Get()) m->OnRewardedAdReceivedRewardEvent(id, reward, info);
    };
    LoadRewardedAd();
}

void MaxManager::InitializeBannerAds() {
    Service().CreateBanner(bannerAdUnitId, BannerPosition::BottomCenter);
    Service().SetBannerBackgroundColor(bannerAdUnitId, 0x000000FFu);
    // Must be set before ShowBannerAds, which returns at once without it.
    createdBanner = true;
    ShowBannerAds();
}

// --- loading

bool MaxManager::IsInterstitialReady() {
    return Service().IsInterstitialReady(interstitialAdUnitId);
}

bool MaxManager::IsRewardedAdReady() {
    return Service().IsRewardedAdReady(rewardedAdUnitId);
}

void MaxManager::LoadInterstitial() {
    // Makes the function cheap to call repeatedly: with a load under way or an ad in hand it does
    // nothing and logs nothing.
    if (g_interstitial.loading || IsInterstitialReady()) return;
    // Set before the request goes out. An answer given inside the call clears the flag, and
    // setting it afterwards would leave it on and block later loads.
    g_interstitial.loading = true;
    wag::Events::Emit("ad_requested", Fields(AdFormat::Interstitial));
    Service().LoadInterstitial(interstitialAdUnitId);
}

// Same rules as LoadInterstitial, on the rewarded slot. Both the dismissal and Reward call it, and
// the second call has no effect while the first one's load runs or its ad is ready.
void MaxManager::LoadRewardedAd() {
    if (g_rewarded.loading || IsRewardedAdReady()) return;
    g_rewarded.loading = true;
    wag::Events::Emit("ad_requested", Fields(AdFormat::Rewarded));
    Service().LoadRewardedAd(rewardedAdUnitId);
}

// Empty when the service has no ad to describe for this unit.
std::string MaxManager::GetInterstitialAdsInfo() {
    const auto info = Service().GetAdInfo(interstitialAdUnitId);
    return info ? info->networkName : "";
}

std::string MaxManager::GetRewardedAdsInfo() {
    const auto info = Service().GetAdInfo(rewardedAdUnitId);
    return info ? info->networkName : "";
}

// Goes through the normal load functions, so a load started meanwhile makes the retry a no-op. If
// the retry fails too, its failure event starts the next one, so attempts go on at this fixed
// delay until an ad is found.
wag::Routine MaxManager::CoRetryLoad(AdFormat format) {
    co_await wag::WaitSeconds{LOAD_RETRY_DELAY};
    if (format == AdFormat::Interstitial)
        LoadInterstitial();
    else
        LoadRewardedAd();
}

// --- interstitials

void MaxManager::ResetInterstitialsTimer() {
    interstitialTime = float(wag::Time::RealTime());
}

// Returns true when an ad was handed to the service; onClosed then waits for the close or a
// display failure. Otherwise returns false, and onClosed has already run before the return unless
// ignoreOnClosedIfAdsNotShown is set.
bool MaxManager::ShowInterstitialAds(int level, bool ignoreTime, bool ignoreLevel, VoidDelegate onClosed,
                                     bool ignoreOnClosedIfAdsNotShown, const std::string& videoReason) {
    // Measured from the last close. With a close at 100 and a frequency of 15, a request at 114 is
    // refused and one at 115 passes.
    const bool timePasses = ignoreTime || wag::Time::RealTime() - double(interstitialTime) + PACING_SLACK >=
                                              double(ads_frequency);
    // Strictly greater: the level equal to ADS_START still shows no ad.
    const bool levelPasses = ignoreLevel || level > Const::ADS_START;
    if (timePasses && levelPasses && IsInterstitialReady()) {
        wag::Log::Message("Showing ads: " + GetInterstitialAdsInfo());
        // Callback and placement are stored before the show, since the service's events use them
        // and may come at once.
        OnInterstitialClosed = std::move(onClosed);
        g_interstitial.placement = videoReason;
        Service().ShowInterstitial(interstitialAdUnitId, videoReason);
        return true;
    }
    // Cleared before onClosed runs, because onClosed may itself show an ad and store a new
    // callback that must not be wiped.
    OnInterstitialClosed = nullptr;
    if (onClosed && !ignoreOnClosedIfAdsNotShown) onClosed();
    return false;
}

// Skips the time and level tests and takes no callback. The placement is cleared so that the
// events do not carry the one from an earlier show.
void MaxManager::ForceShowInterstitialAds() {
    if (!IsInterstitialReady()) return;
    wag::Log::Message("Showing ads: " + GetInterstitialAdsInfo());
    g_interstitial.placement.clear();
    Service().ShowInterstitial(interstitialAdUnitId, "");
}

void MaxManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo& info) {
    g_interstitial.loading = false;
    wag::Json fields = Fields(AdFormat::Interstitial);
    fields["network"] = info.networkName;
    wag::Events::Emit("ad_loaded", fields);
}

void MaxManager::OnInterstitialFailedEvent(const std::string&, const AdError& error) {
    // Cleared now, not after the delay, so another caller can load before the retry is due.
    g_interstitial.loading = false;
    wag::Json fields = Fields(AdFormat::Interstitial);
    fields["code"] = error.code;
    wag::Events::Emit("ad_load_failed", fields);
    StartRoutine(CoRetryLoad(AdFormat::Interstitial));
}

void MaxManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {
    wag::Events::Emit("ad_shown", Fields(AdFormat::Interstitial, g_interstitial.placement));
}

void MaxManager::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
    wag::Events::Emit("ad_closed", Fields(AdFormat::Interstitial, g_interstitial.placement));
    // The pacing clock starts at the close, so the length of the ad does not count towards the
    // wait.
    ResetInterstitialsTimer();
    LoadInterstitial();
    // Runs last, when the clock is reset and the next load requested, because the caller may go on
    // to ask for another ad.
    CallOnce(OnInterstitialClosed);
}

void MaxManager::InterstitialFailedToDisplayEvent(const std::string&, const AdError& error, const AdInfo&) {
    wag::Json fields = Fields(AdFormat::Interstitial, g_interstitial.placement);
    fields["code"] = error.code;
    wag::Events::Emit("ad_display_failed", fields);
    // The caller goes on as after a close, but the pacing clock keeps the last real close.
    LoadInterstitial();
    CallOnce(OnInterstitialClosed);
}

// --- rewarded videos

bool MaxManager::ShowRewardAds(BoolDelegate onRewardedVideoCompleted, const std::string& placement) {
    // The debug switch answers true at once, with no ad and no events, even when no video is
    // loaded.
    if (debugFreeRV) {
        if (onRewardedVideoCompleted) onRewardedVideoCompleted(true);
        return true;
    }
    // The callback is dropped unanswered here; the caller learns of it from the false return, and
    // the player from the popup.
    if (!IsRewardedAdReady()) {
        std::string text = Localizes::GetString(NOT_READY_KEY);
        if (text.empty()) text = NOT_READY_TEXT;
        wag::Json fields = Fields(AdFormat::Rewarded, placement);
        fields["text"] = text;
        wag::Events::Emit("ad_not_ready", fields);
        Lumo::View::Manager::Add("Popup", PopupData(text, PopupType::OK));
        return false;
    }
    wag::Log::Message("Showing ads: " + GetRewardedAdsInfo());
    // Stored before the service is asked, so that it is in place for the events that follow.
    OnRewardedVideoCompleted = std::move(onRewardedVideoCompleted);
    // A reward told after the last video's answer was given belongs to that video, not this one.
    if (MaxManager* m = instance()) m->rewarded = false;
    g_rewarded.placement = placement;
    Service().ShowRewardedAd(rewardedAdUnitId, placement);
    return true;
}

void MaxManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo& info) {
    g_rewarded.loading = false;
    wag::Json fields = Fields(AdFormat::Rewarded);
    fields["network"] = info.networkName;
    wag::Events::Emit("ad_loaded", fields);
}

void MaxManager::OnRewardedAdFailedEvent(const std::string&, const AdError& error) {
    g_rewarded.loading = false;
    wag::Json fields = Fields(AdFormat::Rewarded);
    fields["code"] = error.code;
    wag::Events::Emit("ad_load_failed", fields);
    StartRoutine(CoRetryLoad(AdFormat::Rewarded));
}

void MaxManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    wag::Events::Emit("ad_shown", Fields(AdFormat::Rewarded, g_rewarded.placement));
}

void MaxManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

// Only notes the reward. The caller is answered after the video is closed, so the game does not
// react while the ad is still on screen.
void MaxManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    wag::Events::Emit("ad_reward", Fields(AdFormat::Rewarded, g_rewarded.placement));
    rewarded = true;
}

// When the reward came during the video the caller is answered now. When it has not, CoReward
// gives it LATE_REWARD_WAIT seconds more; a reward within that time still pays, and otherwise the
// answer is false.
void MaxManager::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
    wag::Events::Emit("ad_closed", Fields(AdFormat::Rewarded, g_rewarded.placement));
    LoadRewardedAd();
    if (rewarded)
        Reward();
    else
        StartRoutine(CoReward()); // the reward may still be on its way
}

// Waits the full time even if the reward comes sooner, then answers with whatever the flag says.
wag::Routine MaxManager::CoReward() {
    co_await wag::WaitSeconds{LATE_REWARD_WAIT};
    Reward();
}

void MaxManager::Reward() {
    // Copied so that the event and the callback report the same value, whatever the callback does
    // to the flag.
    const bool paid = rewarded;
    // The answer is logged only if a caller is waiting for one.
    if (OnRewardedVideoCompleted) {
        wag::Json fields = Fields(AdFormat::Rewarded, g_rewarded.placement);
        fields["reward"] = paid;
        wag::Events::Emit("ad_answer", fields);
    }
    CallOnce(OnRewardedVideoCompleted, paid);
    // Used up with this answer, so the next video starts unpaid.
    rewarded = false;
    LoadRewardedAd();
}

// Unlike a failed interstitial, the pending callback is discarded instead of run, although
// ShowRewardAds had returned true.
void MaxManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError& error, const AdInfo&) {
    wag::Json fields = Fields(AdFormat::Rewarded, g_rewarded.placement);
    fields["code"] = error.code;
    wag::Events::Emit("ad_display_failed", fields);
    LoadRewardedAd();
    OnRewardedVideoCompleted = nullptr; // that request gets no answer
}

// --- banner

void MaxManager::ShowBannerAds() {
    if (!createdBanner) return;
    wag::Events::Emit("banner_shown", Fields(AdFormat::Banner));
    Service().ShowBanner(bannerAdUnitId);
}

void MaxManager::HideBannerAds() {
    if (!createdBanner) return;
    wag::Events::Emit("banner_hidden", Fields(AdFormat::Banner));
    Service().HideBanner(bannerAdUnitId);
}

// --- the hidden debug gesture

void MaxManager::OnFrame() {
    if (m_Live) UpdateDebugGesture();
}

// Leaves m_TapTime alone, so a press soon after a reset counts on from 0 to 1, the same as a fresh
// start.
void MaxManager::ResetDebug() {
    m_HoldTime = 0;
    m_DebugCount = 0;
}

// Opens the debug scene after DEBUG_MODE_TAP_COUNT quick presses, the last of them held for
// DEBUG_MODE_HOLD_TIME. If the count were 3, the third press would start the hold, and letting go
// early would start everything over.
void MaxManager::UpdateDebugGesture() {
    const float now = float(wag::Time::GameTime());
    if (wag::Input::PointerDown()) {
        // The interval runs from press to press. One that comes too late is not thrown away but
        // becomes the first of a new series.
        if (now - m_TapTime > DEBUG_TAP_INTERVAL) {
            m_HoldTime = 0;
            m_DebugCount = 1;
        } else if (++m_DebugCount >= DEBUG_MODE_TAP_COUNT + 1) {
            // One press beyond the target, with no release seen in between, cancels the gesture.
            ResetDebug();
        }
        m_TapTime = now;
    }
    if (wag::Input::PointerHeld() && m_DebugCount == DEBUG_MODE_TAP_COUNT) {
        m_HoldTime += float(wag::Time::Delta());
        if (m_HoldTime + HOLD_SLACK >= DEBUG_MODE_HOLD_TIME) {
            // Reset before the scene is added, so the pointer still being held does not open it
            // again on the next frame.
            ResetDebug();
            Lumo::View::Manager::Add(DEBUG_SCENE_NAME);
        }
    }
    // Releases before the target count are part of the tapping and must not reset it; only the
    // final press has to stay down.
    if (wag::Input::PointerUp() && m_DebugCount == DEBUG_MODE_TAP_COUNT) ResetDebug();
}

// Registers the type without fields: the ids come from Const, and the pacing and banner values
// from the service with built-in defaults.
void MaxManager::Register() {
    wag::TypeRegistry::Register<MaxManager>("MaxManager");
}
