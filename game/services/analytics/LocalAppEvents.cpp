/*
 * Imitates a service that starts asynchronously: Init queues callbacks, Complete runs them on the
 * next frame, and events go straight to the shared log without checking the state.
 */
#include "game/services/analytics/LocalAppEvents.h"

#include "game/services/analytics/AnalyticsEventLog.h"
#include "game/services/analytics/MainThread.h"

LocalAppEvents::LocalAppEvents() : m_alive(std::make_shared<bool>(true)) {}

void LocalAppEvents::Init(std::function<void()> onInitComplete) {
    if (onInitComplete) m_waiting.push_back(std::move(onInitComplete));
    if (m_initializing) return;
    if (!m_initialized) m_initializing = true;
    // The weak pointer expires with this object, so a delivery that comes later never touches the
    // dangling this.
    Analytics::OnNextFrame([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired()) Complete();
    });
}

void LocalAppEvents::Complete() {
    m_initializing = false;
    m_initialized = true;
    // A callback may ask again; its own callback waits for a later frame.
    auto waiting = std::move(m_waiting);
    // A moved-from vector has unspecified contents, so it is emptied before callbacks can queue
    // new entries.
    m_waiting.clear();
    for (auto& fn : waiting)
        fn();
}

void LocalAppEvents::ActivateApp() {
    AnalyticsEventLog::Shared().Append(SERVICE, ACTIVATE_APP, {}, std::nullopt);
}

void LocalAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                 const EventParams& params) {
    AnalyticsEventLog::Shared().Append(SERVICE, name, params, valueToSum);
}
