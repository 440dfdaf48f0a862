/*
 * Turns the autoplay options' text into a checked plan. FromOptions parses the level list first,
 * then copies the limit and the offers choice, then checks each SLOT=NAME pair. The first bad
 * value stops it with a message in `error` and no plan. Levels and slots go through the same
 * strict number check.
 */
#include "apps/autoplay/AutoplayPlan.h"

#include "apps/autoplay/Strategy.h"
#include "apps/common/ParseText.h"
#include "game/level/ToolType.h"

#include <algorithm>

namespace wag {

namespace {

// Keeps empty parts: "1,,3" gives "1", "" and "3", and an empty text gives one empty part, so the
// result has a front and a back. The parts are views into `text`.
std::vector<std::string_view> SplitOn(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Five characters are enough for 10000; an empty part is refused here.
bool Level(std::string_view text, int& out) {
    // Digits only: ParseNumber alone would take "+2" or " 2".
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           text.size() <= 5 && ParseNumber(text, out) && out >= 1 && out <= AutoplayPlan::MAX_LEVEL;
}

} // namespace

std::optional<std::vector<int>> AutoplayPlan::ParseLevels(std::string_view text, std::string& error) {
    const std::string usage = "--autoplay needs levels like 1-4, 2 or 1,3 (1 to " +
                              std::to_string(MAX_LEVEL) + "), got \"" + std::string(text) + "\"";
    std::vector<int> levels;
    for (std::string_view part : SplitOn(text, ',')) {
        const std::vector<std::string_view> ends = SplitOn(part, '-');
        int first = 0, last = 0;
        // A single number is one part, both front and back: "2" gives 2 to 2. "1-2-3", "-3" and
        // "4-1" are refused.
        if (ends.size() > 2 || !Level(ends.front(), first) || !Level(ends.back(), last) || last < first) {
            error = usage;
            return std::nullopt;
        }
        // The difference is one less than the count: 1-1000 gives 999 and passes, 1-1001 gives
        // 1000 and fails. Repeats still count here.
        if (size_t(last - first) >= MAX_LEVELS || levels.size() + size_t(last - first) >= MAX_LEVELS) {
            error = "--autoplay plays at most " + std::to_string(MAX_LEVELS) + " levels in one run";
            return std::nullopt;
        }
        for (int n = first; n <= last; ++n)
            levels.push_back(n);
    }
    // unique drops only neighbours, so sorting comes first: "3,1-3" becomes 1, 2, 3.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

std::optional<AutoplayPlan> AutoplayPlan::FromOptions(const AppOptions& o, std::string& error) {
    AutoplayPlan plan;
    auto levels = ParseLevels(o.autoplay, error);
    if (!levels) return std::nullopt;
    plan.levels = std::move(*levels);
    plan.limitSeconds = o.autoplayLimit;              // bounded by the option's parser
    plan.acceptOffers = o.autoplayOffers == "accept"; // checked there too
    for (const std::string& given : o.autoplayStrategies) {
        const size_t eq = given.find('=');
        int slot = 0;
        const std::string name = eq == std::string::npos ? "" : given.substr(eq + 1);
        if (eq == std::string::npos || !Level(std::string_view(given).substr(0, eq), slot) ||
            slot > int(ToolType::EXTRACTOR) || !Strategies::Named(name)) {
            std::string names;
            for (const StrategyEntry& e : Strategies::All())
                names += (names.empty() ? "" : ", ") + std::string(e.name);
            error =
                "--autoplay-strategy needs SLOT=NAME (slot 1 to 18; " + names + "), got \"" + given + "\"";
            return std::nullopt;
        }
        // A later pair for the same slot replaces the earlier one.
        plan.strategyForSlot[slot] = name;
    }
    return plan;
}

} // namespace wag
