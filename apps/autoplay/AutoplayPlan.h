#pragma once
// What an autoplay run is asked for: the levels, the game time each may take, strategies put in
// place of a tool family's own (tests use the one that never touches the screen), and whether the
// home screen's video offers are taken.
#include "apps/common/AppOptions.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

struct AutoplayPlan {
    static constexpr int MAX_LEVEL = 10000;
    static constexpr size_t MAX_LEVELS = 1000; // in one run

    std::vector<int> levels; // ascending, each once
    double limitSeconds = 180;
    std::map<int, std::string> strategyForSlot;
    bool acceptOffers = false; // watch the video for a tip, a tool or a special level

    // "1-4", "2", "1,3", "1-2,5": ascending after sorting, repeats dropped. None, with `error`, for
    // anything else.
    static std::optional<std::vector<int>> ParseLevels(std::string_view text, std::string& error);
    // From --autoplay, --autoplay-limit, --autoplay-strategy and --autoplay-offers; none (with `error`) when
    // a value is bad or no levels were asked for.
    static std::optional<AutoplayPlan> FromOptions(const AppOptions& options, std::string& error);
};

} // namespace wag
