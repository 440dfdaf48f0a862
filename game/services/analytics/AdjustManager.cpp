/*
 * Turns three triggers into attribution events: the first home activation, a resume from the
 * background, and the rewarded-video callbacks in UserData. The first two end in the retention
 * check, which compares the first-open time with now and keeps a store flag per event. Sends go
 * through one service created on first use, while the live component holds the pause listener and
 * the callbacks from creation to destruction.
 */
#include "game/services/analytics/AdjustManager.h"

#include "engine/core/AppFocus.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/store/Store.h"
#include "game/data/DateTime.h"
#include "game/data/User.h"
#include "game/services/analytics/KeepFirst.h"
#include "game/services/analytics/LocalAttribution.h"

#include <chrono>

bool AdjustManager::gameStarted = false;

namespace {
wag::Ref<AdjustManager> g_instance;
std::unique_ptr<IAttributionService> g_service;

// Local wall-clock times, as the player's phone shows them: a summer-time change does not move a day.
bool LaterThanDaysAfterFirstOpen(int days) {
    const auto now = wag::Device::ToLocal(DateTime::Now().Moment());
    const auto first = wag::Device::ToLocal(User::data().first_open_time.Moment());
    // Full times are compared, not calendar dates: first opened on the 1st at 10:00 with 3 days,
    // this turns true just after 10:00 on the 4th.
    return now > first + std::chrono::days(days);
}

// Each retention event goes once per install: the flag is saved the moment it is sent.
void SendRetentionOnce(const char* key, int days, const char* token) {
    if (wag::Store::GetInt(key, 0) != 0 || !LaterThanDaysAfterFirstOpen(days)) return;
    AdjustManager::Service().TrackEvent(token);
    wag::Store::SetInt(key, 1);
    wag::Store::Save();
}
} // namespace

AdjustManager* AdjustManager::instance() {
    return g_instance.Get();
}

void AdjustManager::OnCreate() {
    // A duplicate stops here with m_PauseListener still 0, which is how OnDestroy knows to leave
    // the live manager's callbacks alone.
    if (!Analytics::KeepFirst(g_instance, *this)) return;
    m_PauseListener = wag::AppFocus::AddPauseListener([self = wag::Ref<AdjustManager>(this)](bool paused) {
        if (AdjustManager* m = self.Get()) m->OnApplicationPause(paused);
    });
    UserData::OnWatchedRewarded5 = [] { WatchRewarded5(); };
    UserData::OnWatchedRewarded15 = [] { WatchRewarded15(); };
}

void AdjustManager::OnDestroy() {
    if (m_PauseListener == 0) return; // a duplicate that never became the live manager
    wag::AppFocus::RemovePauseListener(m_PauseListener);
    m_PauseListener = 0;
    UserData::OnWatchedRewarded5 = nullptr;
    UserData::OnWatchedRewarded15 = nullptr;
}

void AdjustManager::OnApplicationPause(bool paused) {
    // Pauses return before skip is read, so only a resume can use it up.
    if (paused) return;
    if (skip) {
        skip = false;
        return;
    }
    CheckRetainedDay();
}

void AdjustManager::Init() {
    IAttributionService& service = Service();
    // Checked before the host object is made, so a repeated call adds no second one.
    if (service.IsStarted()) return;
    AttributionConfig config;
    config.appToken = APP_TOKEN;
    config.environment = "production";
    config.logLevel = "suppress";
    config.sendInBackground = true;
    wag::Engine& engine = wag::Engine::Current();
    wag::SceneObject* host = engine.CreateObject(SERVICE_OBJECT_NAME);
    service.Attach(*host);
    engine.KeepAcrossLoads(host);
    service.Start(config);
}

void AdjustManager::CheckRetainedDay() {
    SendRetentionOnce(D3_RETAINED_KEY, 3, D3_RETAINED);
    SendRetentionOnce(D7_RETAINED_KEY, 7, D7_RETAINED);
}

void AdjustManager::OnHomeActivated() {
    // The flag is static, so a new scene or component does not repeat the check.
    if (gameStarted) return;
    gameStarted = true;
    CheckRetainedDay();
}

void AdjustManager::WatchRewarded5() {
    Service().TrackEvent(WATCH_REWARDED_5);
}

void AdjustManager::WatchRewarded15() {
    Service().TrackEvent(WATCH_REWARDED_15);
}

IAttributionService& AdjustManager::Service() {
    // After a reset or a null replacement the next call makes a new local service; references
    // taken earlier die with the old one.
    if (!g_service) g_service = std::make_unique<LocalAttribution>();
    return *g_service;
}

void AdjustManager::SetServiceForTests(std::unique_ptr<IAttributionService> service) {
    g_service = std::move(service);
}

void AdjustManager::ResetForTests() {
    g_service.reset();
    g_instance.Reset();
    gameStarted = false;
    UserData::OnWatchedRewarded5 = nullptr;
    UserData::OnWatchedRewarded15 = nullptr;
}

void AdjustManager::Register() {
    wag::TypeRegistry::Register<AdjustManager>("AdjustManager");
}
