/*
 * Builds the strategy table by including one list twice, first to declare the makers, then to fill
 * the entries, and looks entries up by slot or name.
 */
#include "apps/autoplay/Strategy.h"
#include "game/level/ToolType.h"

namespace wag {

#define WAG_STRATEGY(NAME, ...) std::unique_ptr<Strategy> Make##NAME();
#include "apps/autoplay/strategies/List.h"
#undef WAG_STRATEGY

namespace {
// The casts let enum values be passed; no arguments give an empty list, leaving that entry
// reachable by name only.
template <class... Slot> std::vector<int> SlotsOf(Slot... slots) {
    return {int(slots)...};
}
} // namespace

namespace Strategies {

const std::vector<StrategyEntry>& All() {
    static const std::vector<StrategyEntry> all = {
#define WAG_STRATEGY(NAME, ...) {#NAME, SlotsOf(__VA_ARGS__), &Make##NAME},
#include "apps/autoplay/strategies/List.h"
#undef WAG_STRATEGY
    };
    return all;
}

// If two entries share a slot, the earlier one wins.
const StrategyEntry* ForSlot(int slot) {
    for (const StrategyEntry& e : All())
        for (int s : e.slots)
            if (s == slot) return &e;
    return nullptr;
}

const StrategyEntry* Named(std::string_view name) {
    for (const StrategyEntry& e : All())
        if (name == e.name) return &e;
    return nullptr;
}

} // namespace Strategies
} // namespace wag
