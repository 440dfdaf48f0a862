#pragma once
// The attribution service of desktop builds: every event token goes to the local event log, started
// or not (a phone's service would hold early events until it starts; here nothing is lost either).
#include "game/services/analytics/IAttributionService.h"

#include "engine/core/Component.h"

class LocalAttribution : public IAttributionService {
public:
    static constexpr const char* SERVICE = "attribution";

    void Attach(wag::SceneObject& host) override;
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return m_started; }
    const AttributionConfig& Config() const override { return m_config; }
    void TrackEvent(const std::string& eventToken) override;

private:
    bool m_started = false;
    AttributionConfig m_config;
};

// The service's own component: marks the object it runs on.
class LocalAttributionAgent : public wag::Component {};
