#pragma once
// Sends the game's app events: levels, upgrades, rewarded videos and the A/B group, and holds the
// advertiser-tracking flag. The component only keeps one live manager across scene loads; every
// sending operation is static, so callers need no reference to it.
//
// A call made before the service is ready is not lost: it starts the initialisation and is sent,
// with the arguments it was given, once that completes.
//
// The ad manager starts the service itself once ads are up, and only when neither IsInitialized()
// nor IsInitializing() holds:
//   FacebookManager::InitService([=] {
//       if (adsTrackingEnable) FacebookManager::SetATE(true);
//       FacebookManager::SetDataProcessingOptions({});
//       FacebookManager::ActivateApp();
//       FacebookManager::LogGameEvent(FacebookManager::AB_EXPERIMENT_GROUP, FacebookManager::GROUPS, group);
//   });
#include "engine/core/Component.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/services/analytics/IAppEventsService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FacebookManager : public wag::Component {
public:
    // Event names, parameter names and values the game sends (callers choose the moment).
    static constexpr const char* LEVEL_ACHIEVED = "fb_mobile_level_achieved";
    static constexpr const char* FB_LEVEL = "fb_level";
    static constexpr const char* SPECIAL_LEVEL = "special_level";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* UPGRADE_DECOR = "upgrade_decor";
    static constexpr const char* UPGRADE_FRAME = "upgrade_frame";
    static constexpr const char* REWARD_VIDEO_WATCHED = "reward_video_watched";
    static constexpr const char* PLACEMENTS = "placements";
    static constexpr const char* PLACEMENT_GIFT_BOX = "gift_box";
    static constexpr const char* PLACEMENT_PAY_CHECK = "pay_check";
    static constexpr const char* PLACEMENT_NEW_TOOL = "new_tool";
    static constexpr const char* PLACEMENT_SPECIAL_LEVEL = "special_level";
    static constexpr const char* PLACEMENT_UPGRADE = "upgrade";
    static constexpr const char* AB_EXPERIMENT_GROUP = "ab_experiment_group";
    static constexpr const char* GROUPS = "groups";

    // The live manager, or null before one is placed.
    static FacebookManager* instance();

    // "fb_mobile_level_achieved" with "fb_level" = level (decimal text), value to sum = score.
    static void LogAchievedLevelEvent(int level, int score);
    // An event named eventKey whose one parameter, also eventKey, is level as decimal text.
    static void LogCustomLevelEvent(const std::string& eventKey, int level, int score);
    // No value to sum.
    static void LogGameEvent(const std::string& eventName, const std::string& param, EventValue value);
    static void LogGameEvent(const std::string& eventName, const std::string& param1, EventValue value1,
                             const std::string& param2, EventValue value2);
    // Initialises the service if it is not, then reports an app activation.
    static void Init();
    // Sets the flag (initialising first if need be), then reports an app activation.
    static void SetAdvertiserTrackingEnabled(bool adsTrackingEnable);
    // Only the flag; the caller knows the service is initialised.
    static void SetATE(bool adsTrackingEnable);

    // For the ad manager's own start of the service (see above).
    static bool IsInitialized();
    static bool IsInitializing();
    static void InitService(std::function<void()> onInitComplete);
    static void ActivateApp();
    static void SetDataProcessingOptions(std::vector<std::string> options);

    // The service behind the statics: the local event log unless a test put another in.
    static IAppEventsService& Service();
    static void SetServiceForTests(std::unique_ptr<IAppEventsService> service); // none: the local one
    static void ResetForTests();

    static void Register();

protected:
    void OnCreate() override;

private:
    static void logAchievedLevelEvent(int level, int score);
    static void logCustomLevelEvent(const std::string& eventKey, int level, int score);
    static void logGameEvent(const std::string& eventName, const EventParams& params);
    // Runs work now when the service is ready, else once its initialisation completes.
    static void WhenReady(std::function<void()> work);
};
