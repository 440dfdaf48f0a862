#pragma once
// Starts the attribution service and sends its few events: third- and seventh-day retention (each
// once per install, remembered in the store) and the fifth and fifteenth rewarded video. Checks the
// retention when the home screen first opens in a run and whenever the app comes back from the
// background. The component only keeps one live manager across scene loads; the operations are static.
#include "engine/core/Component.h"
#include "game/services/analytics/AnalyticsTokens.h"
#include "game/services/analytics/IAttributionService.h"

#include <memory>

class AdjustManager : public wag::Component {
public:
    // Event tokens issued by the attribution service (build settings, AnalyticsTokens.h).
    static constexpr const char* D3_RETAINED = WAGWELL_ADJUST_D3_RETAINED;
    static constexpr const char* D7_RETAINED = WAGWELL_ADJUST_D7_RETAINED;
    static constexpr const char* WATCH_REWARDED_5 = WAGWELL_ADJUST_WATCH_REWARDED_5;
    static constexpr const char* WATCH_REWARDED_15 = WAGWELL_ADJUST_WATCH_REWARDED_15;
    static constexpr const char* APP_TOKEN = WAGWELL_ADJUST_APP_TOKEN;
    // Store entries: 1 once the event was sent; never cleared.
    static constexpr const char* D3_RETAINED_KEY = "D3_RETAINED";
    static constexpr const char* D7_RETAINED_KEY = "D7_RETAINED";
    // Name of the object that carries the service's own component.
    static constexpr const char* SERVICE_OBJECT_NAME = "Adjust";

    // Set by the home screen the first time it opens in this run.
    static bool gameStarted;
    // Swallows the first resume after creation: the one that arrives right after launch.
    bool skip = true;

    static AdjustManager* instance();

    // Starts the attribution service; the ad manager calls it once ads are up. Later calls do nothing.
    static void Init();
    // Sends each retention event that is due and was never sent.
    static void CheckRetainedDay();
    // The home screen's part: the first activation in a run runs the check, later ones do not.
    static void OnHomeActivated();
    static void WatchRewarded5();
    static void WatchRewarded15();

    // The platform's pause notification: paused false is a return from the background.
    void OnApplicationPause(bool paused);

    // The service behind the statics: the local event log unless a test put another in.
    static IAttributionService& Service();
    static void SetServiceForTests(std::unique_ptr<IAttributionService> service); // none: the local one
    static void ResetForTests();

    static void Register();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int m_PauseListener = 0;
};
