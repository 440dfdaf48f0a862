/*
 * Routes the game's app events to one service object that the static methods share. Service()
 * creates it on first use, and the public Log methods pass through WhenReady, which sends at once
 * or hands the work to the service's Init to run after start-up. The lower-case log methods then
 * build the parameters and call LogAppEvent. SetATE, ActivateApp and SetDataProcessingOptions skip
 * that wait, so they belong after initialisation. The component instance itself only takes part in
 * KeepFirst.
 */
#include "game/services/analytics/FacebookManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/analytics/KeepFirst.h"
#include "game/services/analytics/LocalAppEvents.h"

namespace {
wag::Ref<FacebookManager> g_instance;
std::unique_ptr<IAppEventsService> g_service;
} // namespace

FacebookManager* FacebookManager::instance() {
    return g_instance.Get();
}

void FacebookManager::OnCreate() {
    Analytics::KeepFirst(g_instance, *this);
}

IAppEventsService& FacebookManager::Service() {
    // Created lazily, so an empty g_service, after ResetForTests or a null SetServiceForTests,
    // becomes a LocalAppEvents at the next call.
    if (!g_service) g_service = std::make_unique<LocalAppEvents>();
    return *g_service;
}

void FacebookManager::SetServiceForTests(std::unique_ptr<IAppEventsService> service) {
    g_service = std::move(service);
}

void FacebookManager::ResetForTests() {
    g_service.reset();
    g_instance.Reset();
}

void FacebookManager::WhenReady(std::function<void()> work) {
    IAppEventsService& service = Service();
    // The else branch also covers a start already under way: Init then just queues the work, so
    // early calls share one initialisation.
    if (service.IsInitialized())
        work();
    else
        service.Init(std::move(work));
}

void FacebookManager::LogAchievedLevelEvent(int level, int score) {
    WhenReady([=] { logAchievedLevelEvent(level, score); });
}

void FacebookManager::LogCustomLevelEvent(const std::string& eventKey, int level, int score) {
    // Captured by value, string included, because the lambda may run on a later frame when the
    // caller's arguments are gone.
    WhenReady([=] { logCustomLevelEvent(eventKey, level, score); });
}

void FacebookManager::LogGameEvent(const std::string& eventName, const std::string& param, EventValue value) {
    WhenReady([=] { logGameEvent(eventName, {{param, value}}); });
}

void FacebookManager::LogGameEvent(const std::string& eventName, const std::string& param1, EventValue value1,
                                   const std::string& param2, EventValue value2) {
    WhenReady([=] { logGameEvent(eventName, {{param1, value1}, {param2, value2}}); });
}

void FacebookManager::Init() {
    if (Service().IsInitialized()) return;
    Service().Init([] { Service().ActivateApp(); });
}

void FacebookManager::SetAdvertiserTrackingEnabled(bool adsTrackingEnable) {
    // Both calls sit in one callback, so this activation is not reported ahead of the flag.
    WhenReady([=] {
        Service().SetAdvertiserTrackingEnabled(adsTrackingEnable);
        Service().ActivateApp();
    });
}

void FacebookManager::SetATE(bool adsTrackingEnable) {
    Service().SetAdvertiserTrackingEnabled(adsTrackingEnable);
}

bool FacebookManager::IsInitialized() {
    return Service().IsInitialized();
}

bool FacebookManager::IsInitializing() {
    return Service().IsInitializing();
}

void FacebookManager::InitService(std::function<void()> onInitComplete) {
    Service().Init(std::move(onInitComplete));
}

void FacebookManager::ActivateApp() {
    Service().ActivateApp();
}

void FacebookManager::SetDataProcessingOptions(std::vector<std::string> options) {
    Service().SetDataProcessingOptions(std::move(options));
}

void FacebookManager::logAchievedLevelEvent(int level, int score) {
    // Level 7 with score 120 is logged with 120.0 as the value to sum and "7" as the level
    // parameter.
    Service().LogAppEvent(LEVEL_ACHIEVED, float(score), {{FB_LEVEL, std::to_string(level)}});
}

void FacebookManager::logCustomLevelEvent(const std::string& eventKey, int level, int score) {
    Service().LogAppEvent(eventKey, float(score), {{eventKey, std::to_string(level)}});
}

void FacebookManager::logGameEvent(const std::string& eventName, const EventParams& params) {
    Service().LogAppEvent(eventName, std::nullopt, params);
}

void FacebookManager::Register() {
    wag::TypeRegistry::Register<FacebookManager>("FacebookManager");
}
