#pragma once
// The app-events service of desktop builds: every event goes to the local event log. Initialisation
// completes on the next frame, as a real service's would on some later one, so callers meet the
// not-yet-ready path every run.
#include "game/services/analytics/IAppEventsService.h"

#include <memory>

class LocalAppEvents : public IAppEventsService {
public:
    static constexpr const char* SERVICE = "app_events";
    static constexpr const char* ACTIVATE_APP = "fb_mobile_activate_app";

    LocalAppEvents();

    bool IsInitialized() const override { return m_initialized; }
    bool IsInitializing() const override { return m_initializing; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const EventParams& params) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override { m_tracking = enabled; }
    bool AdvertiserTrackingEnabled() const override { return m_tracking; }
    void SetDataProcessingOptions(std::vector<std::string> options) override {
        m_options = std::move(options);
    }
    const std::vector<std::string>& DataProcessingOptions() const { return m_options; }

private:
    void Complete();

    bool m_initialized = false;
    bool m_initializing = false;
    bool m_tracking = false;
    std::vector<std::string> m_options;
    std::vector<std::function<void()>> m_waiting;
    std::shared_ptr<bool> m_alive; // a delivery that outlives this service does nothing
};
