#pragma once
// The attribution service as the game uses it: started once with its configuration, then told about
// a few milestone events by token.
#include <string>

namespace wag {
class SceneObject;
}

struct AttributionConfig {
    std::string appToken;
    std::string environment = "production";
    std::string logLevel = "suppress"; // the service writes nothing to the device log
    bool sendInBackground = true;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    // Adds the service's own component to host (the object the attribution manager made for it).
    virtual void Attach(wag::SceneObject& host) = 0;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual const AttributionConfig& Config() const = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
};
