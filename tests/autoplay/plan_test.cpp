// What an autoplay run is asked for: the level lists it takes and refuses, the flags around it, and
// the registry that picks a strategy by the slot of the tool in hand.
#include "apps/autoplay/AutoplayPlan.h"
#include "apps/autoplay/Strategy.h"
#include "game/level/ToolType.h"

#include <gtest/gtest.h>
#include <set>

using namespace wag;

namespace {

// Runs the two stages a real command line goes through: ParseAppOptions reads the flags, then
// AutoplayPlan::FromOptions builds the plan. Both write to the same `error`, so a caller sees the
// message whichever stage refused, and an empty optional either way.
std::optional<AutoplayPlan> PlanFrom(std::vector<std::string> args, std::string& error) {
    // This goes in before any pointer is taken: inserting at the front moves the strings, so
    // pointers collected earlier would no longer match them.
    args.insert(args.begin(), "wagwell-headless");
    std::vector<char*> argv;
    // The pointers reach into `args`, which the function holds by value, so they stay good until
    // it returns. No null pointer ends the list; the count passed on is its only bound.
    for (std::string& a : args)
        argv.push_back(a.data());
    auto options = ParseAppOptions(int(argv.size()), argv.data(), false, error);
    if (!options) return std::nullopt;
    return AutoplayPlan::FromOptions(*options, error);
}

} // namespace

TEST(AutoplayPlan, LevelListsComeOutAscendingEachOnce) {
    struct Case {
        const char* text;
        std::vector<int> levels;
    };
    // "2-3,1-2" names level 2 in both ranges and must give it once, and "3,1" must come out
    // sorted. "4-4" is a range of one level, and "10000" is the highest number taken, as 10001 is
    // refused in the next test.
    const Case cases[] = {
        {"2", {2}},           {"1-4", {1, 2, 3, 4}},  {"1,3", {1, 3}}, {"3,1", {1, 3}},
        {"1-2,5", {1, 2, 5}}, {"2-3,1-2", {1, 2, 3}}, {"4-4", {4}},    {"10000", {10000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto levels = AutoplayPlan::ParseLevels(c.text, error);
        ASSERT_TRUE(levels) << error;
        EXPECT_EQ(*levels, c.levels);
    }
}

TEST(AutoplayPlan, RefusesWhatIsNotALevelList) {
    // "1-2000" has both ends below 10000 and is still refused, so the length of a list is bounded
    // apart from the level numbers in it. "99999999999" does not fit in 32 bits and must be
    // refused, not wrapped round to some smaller level.
    for (const char* text : {"", "0", "4-1", "1,,2", "1-", "-3", "1-2-3", "a", "1.5", "+2", " 2", "2 ",
                             "10001", "1-10001", "99999999999", "1-2000"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(AutoplayPlan::ParseLevels(text, error));
        EXPECT_NE(error.find("--autoplay"), std::string::npos) << error;
    }
}

TEST(AutoplayPlan, FlagsAroundItAreCheckedBeforeTheRun) {
    struct Case {
        std::vector<std::string> args;
        const char* error; // empty: taken
    };
    // The limits 0 and 3601 sit just outside 1 to 3600. "nan" needs its own refusal because it
    // compares false with both bounds. "14=Tweezers" is taken although slot 14 normally gets
    // Pliers: an override may name any known strategy.
    const Case cases[] = {
        {{"--autoplay", "1-4"}, ""},
        {{"--autoplay", "2", "--autoplay-limit", "30", "--autoplay-strategy", "13=Idle"}, ""},
        {{"--autoplay", "2", "--autoplay-strategy", "14=Tweezers"}, ""},
        {{"--autoplay", "4-1"}, "--autoplay needs levels"},
        {{"--autoplay", ""}, "--autoplay needs a name"},
        {{"--autoplay", "1", "--autoplay-limit", "0"}, "--autoplay-limit needs 1 to 3600"},
        {{"--autoplay", "1", "--autoplay-limit", "3601"}, "--autoplay-limit needs 1 to 3600"},
        {{"--autoplay", "1", "--autoplay-limit", "nan"}, "--autoplay-limit needs a number"},
        {{"--autoplay", "1", "--autoplay-strategy", "13=Nope"}, "--autoplay-strategy needs SLOT=NAME"},
        {{"--autoplay", "1", "--autoplay-strategy", "19=Idle"}, "--autoplay-strategy needs SLOT=NAME"},
        {{"--autoplay", "1", "--autoplay-strategy", "0=Idle"}, "--autoplay-strategy needs SLOT=NAME"},
        {{"--autoplay", "1", "--autoplay-strategy", "Idle"}, "--autoplay-strategy needs SLOT=NAME"},
        {{"--autoplay", "1", "--autoplay-offers", "accept"}, ""},
        {{"--autoplay", "1", "--autoplay-offers", "decline"}, ""},
        {{"--autoplay", "1", "--autoplay-offers", "yes"}, "--autoplay-offers needs accept or decline"},
        {{"--autoplay", "1", "--autoplay-offers"}, "--autoplay-offers needs a value"},
        {{"--autoplay", "1", "--scene", "Home"}, "--autoplay starts at the boot scene"},
        {{"--autoplay", "1", "--replay", "x.rec"}, "--autoplay starts at the boot scene"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        const auto plan = PlanFrom(c.args, error);
        if (!*c.error) {
            EXPECT_TRUE(plan) << error;
            continue;
        }
        EXPECT_FALSE(plan);
        // Searching backwards from position 0 can match only at the very start, so this checks a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    // The strategy flag may be repeated, and each use adds its slot to the map. 45.5 is exact in
    // binary, so comparing the limit with plain equality holds.
    const auto plan = PlanFrom({"--autoplay", "1,3", "--autoplay-limit", "45.5", "--autoplay-strategy",
                                "13=Idle", "--autoplay-strategy", "14=Tweezers"},
                               error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->levels, (std::vector<int>{1, 3}));
    EXPECT_EQ(plan->limitSeconds, 45.5);
    EXPECT_EQ(plan->strategyForSlot, (std::map<int, std::string>{{13, "Idle"}, {14, "Tweezers"}}));
    // Offers are passed by unless asked for.
    EXPECT_FALSE(plan->acceptOffers);
    const auto accepting = PlanFrom({"--autoplay", "1", "--autoplay-offers", "accept"}, error);
    ASSERT_TRUE(accepting) << error;
    EXPECT_TRUE(accepting->acceptOffers);
}

TEST(Strategies, PickedByTheSlotOfTheToolInHand) {
    struct Case {
        ToolType slot;
        const char* strategy; // none: no strategy plays it yet
    };
    const Case cases[] = {
        {ToolType::CHOPSTICKS, "Tweezers"}, {ToolType::TONGS, "Pliers"},
        {ToolType::SPRAYER, "Sprayer"},     {ToolType::SOAP, "Soap"},
        {ToolType::EXTRACTOR, "Acne"},      {ToolType(0), nullptr}, // every slot is played now; no slot 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.slot));
        const StrategyEntry* e = Strategies::ForSlot(int(c.slot));
        if (!c.strategy) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        // Stops the test here on a null entry, since the lines below read through it.
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->name, c.strategy);
        // Compares addresses, not contents: looking up by slot and by name must lead to the same
        // registry entry.
        EXPECT_EQ(Strategies::Named(c.strategy), e);
        EXPECT_TRUE(e->make());
    }
    // Each slot has one strategy at most, each name is one strategy, and the one for tests plays none.
    std::set<int> slots;
    std::set<std::string> names;
    // Both sets live across the whole loop, so `second` turns false on a name or slot that an
    // earlier entry already took.
    for (const StrategyEntry& e : Strategies::All()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        for (int s : e.slots)
            EXPECT_TRUE(slots.insert(s).second) << "slot " << s << " is played by two strategies";
    }
    // Idle lists no slots, so it is reached by name, as "13=Idle" does above.
    ASSERT_NE(Strategies::Named("Idle"), nullptr);
    EXPECT_TRUE(Strategies::Named("Idle")->slots.empty());
    EXPECT_EQ(Strategies::Named("Nope"), nullptr);
}
