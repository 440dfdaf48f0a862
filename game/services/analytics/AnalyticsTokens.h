#pragma once
// The attribution service's app token and event tokens. They are build settings, issued by the
// service: pass -DWAGWELL_<NAME>="..." to replace these placeholders, which only have the right shape
// (the local event log takes any token).
#ifndef WAGWELL_ADJUST_APP_TOKEN
#define WAGWELL_ADJUST_APP_TOKEN "wagwe11l0ca1"
#endif
#ifndef WAGWELL_ADJUST_D3_RETAINED
#define WAGWELL_ADJUST_D3_RETAINED "d3ret0"
#endif
#ifndef WAGWELL_ADJUST_D7_RETAINED
#define WAGWELL_ADJUST_D7_RETAINED "d7ret0"
#endif
#ifndef WAGWELL_ADJUST_WATCH_REWARDED_5
#define WAGWELL_ADJUST_WATCH_REWARDED_5 "rv5wa0"
#endif
#ifndef WAGWELL_ADJUST_WATCH_REWARDED_15
#define WAGWELL_ADJUST_WATCH_REWARDED_15 "rv15w0"
#endif

#include <string_view>

namespace AnalyticsTokens {

// Lower-case letters and digits, exactly `length` of them: what the service issues.
constexpr bool WellFormed(std::string_view token, size_t length) {
    if (token.size() != length) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

inline constexpr size_t APP_TOKEN_LENGTH = 12;
inline constexpr size_t EVENT_TOKEN_LENGTH = 6;

// A mistyped build setting fails the build, not a silent install count.
static_assert(WellFormed(WAGWELL_ADJUST_APP_TOKEN, APP_TOKEN_LENGTH), "app token: 12 of [a-z0-9]");
static_assert(WellFormed(WAGWELL_ADJUST_D3_RETAINED, EVENT_TOKEN_LENGTH), "event token: 6 of [a-z0-9]");
static_assert(WellFormed(WAGWELL_ADJUST_D7_RETAINED, EVENT_TOKEN_LENGTH), "event token: 6 of [a-z0-9]");
static_assert(WellFormed(WAGWELL_ADJUST_WATCH_REWARDED_5, EVENT_TOKEN_LENGTH), "event token: 6 of [a-z0-9]");
static_assert(WellFormed(WAGWELL_ADJUST_WATCH_REWARDED_15, EVENT_TOKEN_LENGTH), "event token: 6 of [a-z0-9]");

} // namespace AnalyticsTokens
