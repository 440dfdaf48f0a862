#pragma once
// The game's one gateway to ads. It starts the ad service, learns whether consent rules apply and
// reads the remote A/B values, keeps an interstitial and a rewarded video loaded (a failed load is
// tried again every 3 s), paces interstitials by level and by real time since the last one closed,
// hands a rewarded video's outcome back to its caller, shows the banner, starts the analytics
// services once ads are up, and watches for the hidden gesture that opens the debug screen.
//
// The component sits in the services template and lives for the whole run; everything else talks to
// it through the static operations and properties below.
#include "engine/core/Component.h"
#include "game/services/ads/IAdService.h"

#include <functional>
#include <memory>
#include <string>

class MaxManager : public wag::Component {
public:
    using VoidDelegate = std::function<void()>;
    using BoolDelegate = std::function<void(bool reward)>;

    static constexpr int DEBUG_MODE_TAP_COUNT = 3;
    static constexpr float DEBUG_MODE_HOLD_TIME = 3;  // seconds the last press is held
    static constexpr float DEBUG_TAP_INTERVAL = 0.5f; // most seconds between presses of the gesture
    static constexpr float LOAD_RETRY_DELAY = 3;      // game seconds before a failed load is tried again
    static constexpr float LATE_REWARD_WAIT = 2;      // game seconds a reward may arrive after the close
    static constexpr const char* NOT_READY_KEY = "ADS_NOT_READY";
    static constexpr const char* DEBUG_SCENE_NAME = "DebugSettings";
    // The remote values, each with its default for an empty text.
    static constexpr const char* ADS_FREQUENCY_VAR = "ads_frequency_3";
    static constexpr const char* ADS_TRIGGER_VAR = "ads_trigger_3";
    static constexpr const char* ADS_BANNER_VAR = "ads_banner_3";
    static constexpr const char* AB_GROUP_VAR = "ab_experiment_group";
    static constexpr const char* AB_GROUP_UNKNOWN = "unknown";
    static constexpr int ADS_TRIGGER_DEFAULT = 0;

    // Real time since app start at which the last interstitial closed.
    static inline float interstitialTime = -30;
    // Consent rules apply: the home screen asks once and clears it; isEuropean stays for the run.
    static inline bool gdprPopup = false;
    static inline bool isEuropean = false;
    static inline std::string ab_experiment_group;
    static inline int ads_frequency = 0;
    static inline int ads_trigger = 0;
    static inline int ads_banner = 0;
    // Every rewarded request is granted at once, without an ad (the debug screen sets it).
    static inline bool debugFreeRV = false;
    static inline bool createdBanner = false;
    static inline VoidDelegate OnInterstitialClosed;
    static inline BoolDelegate OnRewardedVideoCompleted;
    static inline std::string interstitialAdUnitId;
    static inline std::string rewardedAdUnitId;
    static inline std::string bannerAdUnitId;

    bool m_Inited = false;
    float m_HoldTime = 0;
    float m_TapTime = 0;
    int m_DebugCount = 0;
    bool rewarded = false;

    // The live manager, or null before one is placed.
    static MaxManager* instance();

    // A paced interstitial: shown only past level Const::ADS_START and ads_frequency seconds after the
    // last one closed (unless told to ignore either), and only when one is loaded. When none shows,
    // onClosed runs at once unless ignoreOnClosedIfAdsNotShown. videoReason names the placement in
    // the event log only.
    static bool ShowInterstitialAds(int level, bool ignoreTime = false, bool ignoreLevel = false,
                                    VoidDelegate onClosed = {}, bool ignoreOnClosedIfAdsNotShown = false,
                                    const std::string& videoReason = "");
    // A loaded interstitial, whatever the rules; the pending close callback stays as it is.
    static void ForceShowInterstitialAds();
    static bool IsInterstitialReady();
    static bool IsRewardedAdReady();
    static void LoadInterstitial();
    static void LoadRewardedAd();
    static void ResetInterstitialsTimer();
    // The network of the loaded ad, or "" when the service tells none.
    static std::string GetInterstitialAdsInfo();
    static std::string GetRewardedAdsInfo();
    // False only when no video was ready: the player is told so and the callback never runs. Otherwise
    // the callback gets whether the video was watched to its reward (placement names it in the log).
    static bool ShowRewardAds(BoolDelegate onRewardedVideoCompleted, const std::string& placement = "");
    static void ShowBannerAds();
    static void HideBannerAds();

    // Once the service is up: subscribes the ad handlers, loads, makes the banner, starts analytics.
    void Init(bool adsTrackingEnable);
    void SetupABTesting();
    void ResetDebug();

    // The service behind the statics: the local ad network unless a test put another in.
    static IAdService& Service();
    static void SetServiceForTests(std::unique_ptr<IAdService> service); // none: the local one
    static void ResetForTests();

    static void Register();

    // The service's notifications.
    void OnSdkInitialized(const AdConfiguration& configuration, bool adsTrackingEnable);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const AdError& error);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& info);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const AdError& error,
                                          const AdInfo& info);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdError& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& error,
                                          const AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                         const AdInfo& info);
    void Reward();

protected:
    void OnCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void UpdateDebugGesture();
    wag::Routine CoReward();
    wag::Routine CoRetryLoad(AdFormat format);
    // The remote value as a decimal integer; `fallback` when empty, or (with one error) not a number.
    static int RemoteInt(const char* name, int fallback);

    bool m_Live = false; // this is the kept manager, not a duplicate on its way out
};
