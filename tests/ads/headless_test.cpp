// The headless game with the local ad network set by flags: the consent region reaches the ad
// manager, an empty network raises the not-ready popup and pays nothing, and the gift box's video
// pays when watched out and not when closed early.
#include "engine/core/Events.h"
#include "tests/apps/AppTestSupport.h"

#include <gtest/gtest.h>
#include <sstream>

using wag::Json;

namespace {

// One finished run of the headless game: the output lines that parsed as JSON, in order, beside
// the raw text. The exit code starts at -1 so that a log never filled in does not look like
// success.
struct RunLog {
    std::vector<Json> events;
    std::string output;
    int exitCode = -1;

    // Counts events of one kind that carry all the given fields with equal values. Other fields on
    // the event are ignored, and with no fields given the kind alone decides: asking for
    // format=rewarded accepts an ad_answer with reward true or false, while adding reward=true
    // narrows it to the first.
    size_t Count(const std::string& kind, const Json& fields = Json::object()) const {
        size_t n = 0;
        for (const Json& e : events) {
            if (e["kind"] != kind) continue;
            bool all = true;
            // The key is looked for before it is read, because reading a missing key from a const
            // Json is undefined.
            for (const auto& [k, v] : fields.items())
                all = all && e.contains(k) && e[k] == v;
            n += all;
        }
        return n;
    }
};

// Runs the game once and collects its log. Each script is put after a wait for the Home screen, so
// its first step never races the start-up. The data folder lies inside the scratch directory,
// which makes the player a new one for each fresh Scratch.
RunLog Play(const apptest::Scratch& dir, const std::string& flags, const std::string& script) {
    apptest::WriteText(dir / "run.scenario", "wait-for event screen scene=Home event=active\n" + script);
    RunLog run;
    const auto r = apptest::Headless("--scenario " + dir.Arg("run.scenario") + " --data " + dir.Arg("data") +
                                     " " + flags);
    run.output = r.output;
    run.exitCode = r.exitCode;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        // Parsing with exceptions off gives a discarded value for a line that is not JSON; such
        // lines are skipped here but stay in the output for failure messages.
        const Json j = Json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.events.push_back(j);
    }
    return run;
}

// A new player's home room has its gift box up; a tap on it asks for a video.
const std::string WATCH = "wait-for event ad_loaded format=rewarded\n"
                          "tap @GiftBox\n"
                          "wait-for event ad_shown format=rewarded\n";

} // namespace

TEST(AdsHeadless, TheLocalNetworkAsThePlayerMeetsIt) {
    struct Row {
        const char* name;
        std::string flags;
        std::string script;
        std::vector<std::pair<std::string, Json>> present; // kind and fields, each exactly once
        std::vector<std::string> absent;
    } rows[] = {
        {"in a consent region",
         "--ads-region eu",
         "wait 0.5\n",
         {{"ads_ready", {{"european", true}, {"gdpr_popup", true}}}},
         {}},
        {"outside one",
         "--ads-region other",
         "wait 0.5\n",
         {{"ads_ready", {{"european", false}, {"gdpr_popup", false}}}},
         {}},
        {"with no fill",
         "--ads-fill 0",
         "wait-for event ad_load_failed format=rewarded\n"
         "tap @GiftBox\n"
         "wait-for event screen scene=Popup event=active\n"
         "wait 3\n",
         {{"ad_not_ready",
           {{"format", "rewarded"}, {"text", "The video ads is not ready yet. Please try again later."}}}},
         {"ad_shown", "ad_reward", "ad_answer", "coins"}},
        {"a video watched to the end",
         "",
         WATCH +
             "wait 10.2\ntap @AdClose\nwait-for event ad_answer timeout 3\nwait-for event coins timeout 3\n",
         {{"ad_reward", {{"format", "rewarded"}}},
          {"ad_answer", {{"format", "rewarded"}, {"reward", true}}},
          {"coins", {{"amount", 500}}}},
         {"ad_not_ready"}},
        {"a video closed early",
         "",
         WATCH + "wait 3\ntap @AdClose\nwait-for event ad_answer timeout 3\nwait 2\n",
         {{"ad_answer", {{"format", "rewarded"}, {"reward", false}}}},
         {"ad_reward", "ad_not_ready", "coins"}},
        {"a video that fails to display",
         "--ads-failure display",
         "wait-for event ad_loaded format=rewarded\ntap @GiftBox\n"
         "wait-for event ad_display_failed format=rewarded\nwait 3\n",
         {{"ad_display_failed", {{"format", "rewarded"}}}},
         {"ad_shown", "ad_answer", "ad_reward"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new directory per row keeps coins and progress from one run out of the next.
        apptest::Scratch dir;
        const RunLog run = Play(dir, row.flags, row.script);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // Exactly one is required, so a reward paid twice fails as surely as one not paid.
        for (const auto& [kind, fields] : row.present)
            EXPECT_EQ(run.Count(kind, fields), 1u) << kind << " " << fields.dump() << "\n" << run.output;
        // Absence is judged over the whole run, so the no-fill, closed-early and display-failure
        // scripts end with a wait of 2 or 3 s, giving a wrong payment time to appear in the log.
        for (const auto& kind : row.absent)
            EXPECT_EQ(run.Count(kind), 0u) << kind << "\n" << run.output;
        EXPECT_EQ(run.Count("error"), 0u) << run.output;
    }
}
