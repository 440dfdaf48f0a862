// The cache every loader shares copies through, driven by small scripts of requests and releases.
#include "engine/core/Asset.h"

#include <gtest/gtest.h>
#include <map>

namespace wag {
namespace {

struct Thing {
    int serial;
};

// Steps: "get a" asks for path a and holds the answer; "fail a" asks while the file is broken (the
// loader would fail) and holds the answer; "drop a" lets go. The journal gets each load and answer.
std::vector<std::string> RunScript(const std::vector<std::string>& steps) {
    AssetCache<Thing> cache;
    std::map<std::string, std::shared_ptr<Thing>> held;
    std::vector<std::string> journal;
    int serial = 0;
    for (const std::string& step : steps) {
        const std::string verb = step.substr(0, step.find(' '));
        // Built afresh each time, so the cache cannot lean on one string's address.
        const std::string path = step.substr(step.find(' ') + 1);
        if (verb == "drop") {
            held.erase(path);
            continue;
        }
        const bool broken = verb == "fail";
        auto got = cache.Get(path, [&]() -> std::shared_ptr<Thing> {
            journal.push_back("load " + path + (broken ? " failed" : " #" + std::to_string(serial + 1)));
            if (broken) return nullptr;
            return std::make_shared<Thing>(Thing{++serial});
        });
        journal.push_back(path + "=" + (got ? "#" + std::to_string(got->serial) : "none"));
        held[path] = got;
    }
    return journal;
}

TEST(AssetCache, OneCopyPerPathWhileHeldAndFailuresAreNotKept) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"same path, same copy; other paths their own",
         {"get a", "get a", "get b", "get a"},
         {"load a #1", "a=#1", "a=#1", "load b #2", "b=#2", "a=#1"}},
        {"the last holder letting go frees it",
         {"get a", "drop a", "get a"},
         {"load a #1", "a=#1", "load a #2", "a=#2"}},
        {"letting go of one path frees that one only",
         {"get a", "get b", "drop a", "get b", "get a"},
         {"load a #1", "a=#1", "load b #2", "b=#2", "b=#2", "load a #3", "a=#3"}},
        {"a failed load is tried (and reported) again",
         {"fail a", "fail a", "get a", "get a"},
         {"load a failed", "a=none", "load a failed", "a=none", "load a #1", "a=#1", "a=#1"}},
        {"a live copy is served without asking the loader",
         {"get a", "fail a"},
         {"load a #1", "a=#1", "a=#1"}},
        {"a failure on one path leaves the others alone",
         {"get a", "fail b", "get a"},
         {"load a #1", "a=#1", "load b failed", "b=none", "a=#1"}},
        {"paths differing only in case are different files",
         {"get a", "get A"},
         {"load a #1", "a=#1", "load A #2", "A=#2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunScript(c.steps), c.journal) << c.name;
}

} // namespace
} // namespace wag
