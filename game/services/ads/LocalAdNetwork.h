#pragma once
// The ad service of desktop builds. It behaves like a real mediation service seen from the game: it
// takes a moment to start, a load takes up to a second or two of real time and finds an ad only as
// often as the fill setting says, and a shown ad is a full-screen card above everything that the
// player closes (a rewarded one pays only when its countdown has run out). The banner is a strip at
// the bottom of the screen. Every notification comes on a later frame, on the main thread.
#include "engine/core/SceneObject.h"
#include "game/services/ads/AdSettings.h"
#include "game/services/ads/IAdService.h"

#include <cstdint>
#include <map>
#include <memory>

class LocalAdView;

class LocalAdNetwork : public IAdService {
public:
    static constexpr const char* NETWORK_NAME = "Wagwell House Ads";
    static constexpr const char* FULLSCREEN_TEMPLATE = "Ads/FullscreenAd";
    static constexpr const char* BANNER_TEMPLATE = "Ads/Banner";
    static constexpr float BANNER_HEIGHT = 90;          // design units, on the 640 x 1136 reference screen
    static constexpr float STANDARD_BANNER_HEIGHT = 50; // the fixed size, when the tall one would crowd
    static constexpr const char* REWARD_LABEL = "coins";
    // Error codes as a mediation service gives them.
    static constexpr int NO_FILL = 204;
    static constexpr int NOT_READY = -5201;
    static constexpr int DISPLAY_FAILED = -23;

    explicit LocalAdNetwork(AdSettings settings);
    ~LocalAdNetwork() override;

    const AdSettings& Settings() const { return m_settings; }

    void SetSdkKey(const std::string& key) override { m_sdkKey = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return m_initialized; }
    std::string GetVariable(const std::string& name, const std::string& fallback) const override;
    void SetHasUserConsent(bool consent) override { m_consent = consent; }
    bool HasUserConsent() const override { return m_consent; }

    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, AdFormat::Interstitial); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return Ready(adUnitId, AdFormat::Interstitial);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string&) override {
        Show(adUnitId, AdFormat::Interstitial);
    }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, AdFormat::Rewarded); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return Ready(adUnitId, AdFormat::Rewarded);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string&) override {
        Show(adUnitId, AdFormat::Rewarded);
    }
    std::optional<AdInfo> GetAdInfo(const std::string& adUnitId) const override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, unsigned rgba) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    float BannerHeightPx() const override;

    void InitializeCrossPromo() override { m_crossPromoReady = true; }
    void ShowCrossPromo() override { m_crossPromoShown = m_crossPromoReady; }
    void HideCrossPromo() override { m_crossPromoShown = false; }
    bool CrossPromoShown() const { return m_crossPromoShown; }

    void ShowMediationDebugger() override;

    // The full-screen ad on screen, if any (tests close it as a player would).
    LocalAdView* View() const;
    wag::SceneObject* Banner() const;

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
    };

    void Load(const std::string& adUnitId, AdFormat format);
    bool Ready(const std::string& adUnitId, AdFormat format) const;
    void Show(const std::string& adUnitId, AdFormat format);
    // The player watched the countdown out (rewarded: the reward is earned).
    void Finished(const std::string& adUnitId);
    void Closed(const std::string& adUnitId, bool watched);
    void DisplayFailed(const std::string& adUnitId, AdFormat format, int code, const std::string& message);
    AdInfo InfoOf(const std::string& adUnitId) const { return AdInfo{adUnitId, NETWORK_NAME}; }
    // Runs fn after that many real seconds (on the next frame for 0), unless this service is gone.
    void Later(double realSeconds, std::function<void()> fn);
    double NextUnit(); // [0, 1) from the network's own seeded source, so the game's draws stay as they were

    AdSettings m_settings;
    std::string m_sdkKey;
    bool m_initializing = false;
    bool m_initialized = false;
    bool m_consent = false;
    bool m_crossPromoReady = false;
    bool m_crossPromoShown = false;
    uint64_t m_random;
    std::map<std::string, Unit> m_units;
    std::string m_bannerUnit;
    BannerPosition m_bannerPosition = BannerPosition::BottomCenter;
    unsigned m_bannerColor = 0x000000FFu;
    wag::Ref<wag::SceneObject> m_banner;
    wag::Ref<wag::SceneObject> m_view;
    std::shared_ptr<bool> m_alive;
};
