#pragma once
// The ad mediation service as the game uses it: started with an SDK key, it reports whether consent
// rules apply, serves remote values, and loads and shows ads by ad unit id. Every notification
// arrives on the main thread on a later frame, never during the call that caused it.
#include <functional>
#include <optional>
#include <string>

enum class AdFormat { Interstitial, Rewarded, Banner };

// "interstitial", "rewarded", "banner": the words the event log uses.
inline const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        break;
    }
    return "interstitial";
}

struct AdConfiguration {
    enum class ConsentDialogState { Unknown, Applies, DoesNotApply };
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { BottomCenter, TopCenter };

// What the service tells the game. Any of them may be empty.
struct AdNotifications {
    std::function<void(const AdConfiguration&)> onSdkInitialized;

    std::function<void(const std::string& adUnitId, const AdInfo&)> onInterstitialLoaded;
    std::function<void(const std::string& adUnitId, const AdError&)> onInterstitialLoadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onInterstitialDisplayed;
    std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)>
        onInterstitialDisplayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onInterstitialHidden;

    std::function<void(const std::string& adUnitId, const AdInfo&)> onRewardedLoaded;
    std::function<void(const std::string& adUnitId, const AdError&)> onRewardedLoadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRewardedDisplayed;
    std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> onRewardedDisplayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRewardedClicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRewardedHidden;
    std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> onRewardedReceivedReward;
};

class IAdService {
public:
    virtual ~IAdService() = default;

    // The handlers the service calls; the game subscribes by setting them.
    AdNotifications& Notifications() { return m_notifications; }

    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the service; onSdkInitialized follows once it is up.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    // A remote value as text; `fallback` when the service has none.
    virtual std::string GetVariable(const std::string& name, const std::string& fallback) const = 0;
    // The player's advertising consent, for the networks that need it.
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const = 0;

    // Loading one ad of a unit that is already loading or loaded does nothing.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
    // The loaded ad of a unit, if the service has one.
    virtual std::optional<AdInfo> GetAdInfo(const std::string& adUnitId) const = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, unsigned rgba) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // Height of the banner strip in screen pixels (0 when the service draws none).
    virtual float BannerHeightPx() const = 0;

    virtual void InitializeCrossPromo() = 0;
    virtual void ShowCrossPromo() = 0;
    virtual void HideCrossPromo() = 0;

    virtual void ShowMediationDebugger() = 0;

private:
    AdNotifications m_notifications;
};
