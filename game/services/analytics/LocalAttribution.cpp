/*
 * Writes event tokens to the shared local log with no parameters or value; Start just stores the
 * configuration and sets the started flag.
 */
#include "game/services/analytics/LocalAttribution.h"

#include "engine/core/SceneObject.h"
#include "game/services/analytics/AnalyticsEventLog.h"

void LocalAttribution::Attach(wag::SceneObject& host) {
    host.AddComponent<LocalAttributionAgent>();
}

void LocalAttribution::Start(const AttributionConfig& config) {
    m_config = config;
    m_started = true;
}

void LocalAttribution::TrackEvent(const std::string& eventToken) {
    AnalyticsEventLog::Shared().Append(SERVICE, eventToken, {}, std::nullopt);
}
