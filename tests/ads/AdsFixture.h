#pragma once
// One test's world for the ad manager: a deterministic engine with every game type and the real
// content (the screen stack, the popup and debug scenes, the ad cards), a scratch store, and a
// journal of every ad event ("kind format [reward=...]@frame"). The manager runs either over a fake
// service the test drives by hand, or over the local ad network.
#include "apps/common/Boot.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "game/data/User.h"
#include "game/services/ads/AdSettings.h"
#include "game/services/ads/LocalAdNetwork.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/services/analytics/AnalyticsEventLog.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/view/Manager.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace adstest {

// Writes every call into the journal; the test plays the service's part by calling the handlers in
// Notifications() itself.
class FakeAdService : public IAdService {
public:
    std::vector<std::string> calls;
    std::map<std::string, std::string> variables;
    bool interstitialReady = false;
    bool rewardedReady = false;

    void SetSdkKey(const std::string& key) override { calls.push_back("key " + key); }
    void InitializeSdk() override { calls.push_back("init"); }
    bool IsInitialized() const override { return true; }
    std::string GetVariable(const std::string& name, const std::string& fallback) const override {
        const auto it = variables.find(name);
        return it == variables.end() ? fallback : it->second;
    }
    void SetHasUserConsent(bool consent) override { m_consent = consent; }
    bool HasUserConsent() const override { return m_consent; }
    void LoadInterstitial(const std::string&) override { calls.push_back("load interstitial"); }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string&, const std::string&) override {
        calls.push_back("show interstitial");
        interstitialReady = false;
    }
    void LoadRewardedAd(const std::string&) override { calls.push_back("load rewarded"); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string&, const std::string&) override {
        calls.push_back("show rewarded");
        rewardedReady = false;
    }
    std::optional<AdInfo> GetAdInfo(const std::string& id) const override { return AdInfo{id, "Fake"}; }
    void CreateBanner(const std::string&, BannerPosition) override { calls.push_back("create banner"); }
    void SetBannerBackgroundColor(const std::string&, unsigned) override {}
    void ShowBanner(const std::string&) override { calls.push_back("show banner"); }
    void HideBanner(const std::string&) override { calls.push_back("hide banner"); }
    float BannerHeightPx() const override { return 0; }
    void InitializeCrossPromo() override {}
    void ShowCrossPromo() override {}
    void HideCrossPromo() override {}
    void ShowMediationDebugger() override {}

    size_t Count(const std::string& call) const {
        return size_t(std::count(calls.begin(), calls.end(), call));
    }

private:
    bool m_consent = false;
};

inline void ResetAll() {
    MaxManager::ResetForTests();
    AdSettings::ResetForTests();
    FacebookManager::ResetForTests();
    AdjustManager::ResetForTests();
    AnalyticsEventLog::ResetForTests();
    Lumo::View::Manager::ResetForTests();
    User::ResetForTests();
    wag::Store::ResetForTests();
    wag::Templates::ClearCache();
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() / ("wagwell-ads-" + std::to_string(getpid()) + "-" +
                                                          info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        ResetAll();
        ASSERT_TRUE(wag::Store::Open(m_dir / "store.sqlite"));
        engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
        // An object before the first registration: type prototypes must be released before the
        // handle registry at exit, and statics go in reverse order of first use.
        engine->Destroy(engine->CreateObject("First"));
        wag::RegisterAllTypes();
        engine->Service<wag::InputSystem>().SetSource(&input);
        m_listener = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind.rfind("ad", 0) != 0 && kind.rfind("banner", 0) != 0 && kind != "screen") return;
            std::string line(kind);
            if (kind == "screen") {
                if (f["event"] != "active") return;
                line += " " + f["scene"].get<std::string>();
            } else if (f.contains("format")) {
                line += " " + f["format"].get<std::string>();
            }
            if (f.contains("reward"))
                line += std::string(" reward=") + (f["reward"].get<bool>() ? "true" : "false");
            events.push_back(line);
            eventFrames.push_back(line + "@" + std::to_string(engine->GetClock().frame));
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_listener);
        engine.reset();
        ResetAll();
        std::filesystem::remove_all(m_dir);
    }

    // A fresh world for the next row of a table: engine, store, statics.
    void Restart() {
        engine.reset();
        ResetAll();
        ASSERT_TRUE(wag::Store::Open(m_dir / "store.sqlite"));
        engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
        engine->Service<wag::InputSystem>().SetSource(&input);
        input = {};
        events.clear();
        eventFrames.clear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    // Whole frames of 1/60 s.
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }

    // The manager over a fake service, brought up as the service would: it reports that it started
    // (consent rules apply or not) after the manager's first run.
    FakeAdService& UpFake(bool consentApplies = false, std::map<std::string, std::string> variables = {}) {
        auto service = std::make_unique<FakeAdService>();
        fake = service.get();
        fake->variables = std::move(variables);
        MaxManager::SetServiceForTests(std::move(service));
        Place();
        AdConfiguration configuration;
        configuration.consentDialogState = consentApplies ? AdConfiguration::ConsentDialogState::Applies
                                                          : AdConfiguration::ConsentDialogState::DoesNotApply;
        fake->Notifications().onSdkInitialized(configuration);
        return *fake;
    }
    // The manager over the local ad network with these settings, run until both ads had time to load.
    LocalAdNetwork& UpLocal(AdSettings settings, double loadSeconds = 2) {
        auto service = std::make_unique<LocalAdNetwork>(std::move(settings));
        local = service.get();
        MaxManager::SetServiceForTests(std::move(service));
        Place();
        Seconds(loadSeconds);
        return *local;
    }
    MaxManager& Place() {
        manager = engine->CreateObject("MaxManager")->AddComponent<MaxManager>();
        Frames(1); // its first run starts the service
        return *manager;
    }

    // The fake plays an ad to its close: shown, then closed `afterSeconds` later.
    void FakeInterstitialClosed() {
        fake->Notifications().onInterstitialHidden(MaxManager::interstitialAdUnitId, {});
    }
    void FakeRewardedHidden() { fake->Notifications().onRewardedHidden(MaxManager::rewardedAdUnitId, {}); }
    void FakeReward() {
        fake->Notifications().onRewardedReceivedReward(MaxManager::rewardedAdUnitId, {"coins", 1}, {});
    }

    size_t CountEvents(const std::string& line) const {
        return size_t(std::count(events.begin(), events.end(), line));
    }

    wag::LogCapture m_log; // the manager's messages stay off the test output
    std::filesystem::path m_dir;
    std::unique_ptr<wag::Engine> engine;
    wag::ScriptedInput input;
    MaxManager* manager = nullptr;
    FakeAdService* fake = nullptr;
    LocalAdNetwork* local = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> eventFrames;
    int m_listener = 0;
};

} // namespace adstest
