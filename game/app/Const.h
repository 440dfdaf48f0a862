#pragma once
// Game-wide constants. The addresses and ad keys are build settings: pass -DWAGWELL_<NAME>="..." to
// replace the placeholders below (they point nowhere real, which is what local builds want).

#ifndef WAGWELL_FACEBOOK_URL
#define WAGWELL_FACEBOOK_URL "https://social.example.com/wagwell"
#endif
#ifndef WAGWELL_INSTAGRAM_URL
#define WAGWELL_INSTAGRAM_URL "https://photos.example.com/wagwell"
#endif
#ifndef WAGWELL_YOUTUBE_URL
#define WAGWELL_YOUTUBE_URL "https://video.example.com/@wagwell"
#endif
#ifndef WAGWELL_TWITTER_URL
#define WAGWELL_TWITTER_URL "https://posts.example.com/wagwell"
#endif
#ifndef WAGWELL_WEBSITES_URL
#define WAGWELL_WEBSITES_URL "https://www.example.com/wagwell"
#endif
#ifndef WAGWELL_APP_URL
#define WAGWELL_APP_URL "https://store.example.com/apps/details?id=com.example.wagwell"
#endif
// 86 characters of letters, digits, '-' and '_', like a real key; the local ad network accepts any.
#ifndef WAGWELL_MAX_SDK_KEY
#define WAGWELL_MAX_SDK_KEY                                                                                  \
    "LOCAL-wagwell-sdk-key_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_"
#endif
#ifndef WAGWELL_MAX_INTERSTITIAL_ID
#define WAGWELL_MAX_INTERSTITIAL_ID "0a1b2c3d4e5f6071"
#endif
#ifndef WAGWELL_MAX_REWARD_ID
#define WAGWELL_MAX_REWARD_ID "1b2c3d4e5f607182"
#endif
#ifndef WAGWELL_MAX_BANNER_ID
#define WAGWELL_MAX_BANNER_ID "2c3d4e5f60718293"
#endif

struct Const {
    // Level templates; the player's level number wraps around after the last one.
    static constexpr int MAX_NORMAL_LEVEL = 56;
    static constexpr int MAX_SPECIAL_LEVEL = 10;

    static constexpr const char* FACEBOOK_URL = WAGWELL_FACEBOOK_URL;
    static constexpr const char* INSTAGRAM_URL = WAGWELL_INSTAGRAM_URL;
    static constexpr const char* YOUTUBE_URL = WAGWELL_YOUTUBE_URL;
    static constexpr const char* TWITTER_URL = WAGWELL_TWITTER_URL;
    static constexpr const char* WEBSITES_URL = WAGWELL_WEBSITES_URL;
    static constexpr const char* APP_URL = WAGWELL_APP_URL;

    static constexpr const char* MAX_SDK_KEY = WAGWELL_MAX_SDK_KEY;
    static constexpr const char* MAX_INTERSTITIAL_ID = WAGWELL_MAX_INTERSTITIAL_ID;
    static constexpr const char* MAX_REWARD_ID = WAGWELL_MAX_REWARD_ID;
    static constexpr const char* MAX_BANNER_ID = WAGWELL_MAX_BANNER_ID;

    static constexpr int SHOW_BANNER = 1;
    static constexpr int ADS_START = 2;      // interstitials only after this level
    static constexpr int ADS_FREQUENCE = 15; // seconds between interstitials unless remote settings say

    // What levels past the tables pay.
    static constexpr int MAX_NORMAL_LEVEL_REWARD = 500;
    static constexpr int MAX_NORMAL_LEVEL_TIP = 1300;
    static constexpr int MAX_SPECIAL_LEVEL_REWARD = 2250;

    static constexpr int BALLOON_RECEIVED_INTERVAL = 3; // minutes between gift boxes
    static constexpr int REWARD_MONEY_PER_BALLOON = 500;
    static constexpr int RATING_LEVEL_1 = 2;
    static constexpr const char* PREF_LANGUAGE = "PP_KEY_LANGUAGE";

    // Tutorial hints: each constant is its own localisation key.
    static constexpr const char* TUT_1 = "TUT_1";
    static constexpr const char* TUT_2 = "TUT_2";
    static constexpr const char* TUT_3 = "TUT_3";
    static constexpr const char* TUT_3_2 = "TUT_3_2";
    static constexpr const char* TUT_4 = "TUT_4";
    static constexpr const char* TUT_5 = "TUT_5";
    static constexpr const char* TUT_6 = "TUT_6";
    static constexpr const char* TUT_7 = "TUT_7";
    static constexpr const char* TUT_7_2 = "TUT_7_2";
    static constexpr const char* TUT_7_3 = "TUT_7_3";
    static constexpr const char* TUT_8 = "TUT_8";
    static constexpr const char* TUT_9 = "TUT_9";
    static constexpr const char* TUT_9_2 = "TUT_9_2";
    static constexpr const char* TUT_10 = "TUT_10";
    static constexpr const char* TUT_11 = "TUT_11";
    static constexpr const char* TUT_12 = "TUT_12";
    static constexpr const char* TUT_13 = "TUT_13";
    static constexpr const char* TUT_14 = "TUT_14";
    static constexpr const char* TUT_14_2 = "TUT_14_2";
    static constexpr const char* TUT_15 = "TUT_15";
    static constexpr const char* TUT_16 = "TUT_16";
    static constexpr const char* TUT_17 = "TUT_17";
    static constexpr const char* TUT_17_2 = "TUT_17_2";
    static constexpr const char* TUT_18 = "TUT_18";
    static constexpr const char* TUT_18_2 = "TUT_18_2";
};
