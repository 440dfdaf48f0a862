#pragma once
// The app-events service as the game uses it. Every callback arrives on the main thread, never
// during the call that asked for it.
#include "game/services/analytics/AnalyticsEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class IAppEventsService {
public:
    virtual ~IAppEventsService() = default;

    // Initialisation has completed.
    virtual bool IsInitialized() const = 0;
    // Initialisation was started and has not completed yet.
    virtual bool IsInitializing() const = 0;
    // Starts initialisation unless it is under way or done; onInitComplete (may be none) runs once it
    // has completed, on a later frame, also when it was already done.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // Reports that the app was opened (the service's install and session counts).
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const EventParams& params) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual bool AdvertiserTrackingEnabled() const = 0;
    // The ad network's data-processing options; an empty list means none apply.
    virtual void SetDataProcessingOptions(std::vector<std::string> options) = 0;
};
