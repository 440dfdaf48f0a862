// The phone profiles from the outside: the headless runner's flag and scenario command, and the
// refusal of a name it does not know.
#include "tests/apps/AppTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The JSON lines of a run's log of one kind.
std::vector<wag::Json> OfKind(const std::string& log, const std::string& kind) {
    std::vector<wag::Json> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions switched off by the last argument, a broken line comes back as discarded
        // and is skipped below instead of ending the test.
        auto j = wag::Json::parse(line, nullptr, false);
        if (!j.is_discarded() && j["kind"] == kind) out.push_back(j);
    }
    return out;
}

TEST(ProfileFlags, TheFlagAndTheScenarioCommandSetThePhonesScreen) {
    apptest::Scratch dir;
    const apptest::Result flag = apptest::Headless("--device-profile notch --frames 3 --data " +
                                                   dir.Arg("a") + " --events " + dir.Arg("a.jsonl"));
    ASSERT_EQ(flag.exitCode, 0) << flag.output;
    const auto facts = OfKind(apptest::ReadText(dir / "a.jsonl"), "device_facts");
    // Stops here if the count is wrong, as the lines below index the first record.
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_EQ(facts[0]["screen"], "1080x2340");
    EXPECT_EQ(facts[0]["dpi"], 420.0);

    // The switch comes after two frames, in the middle of a run, and two more frames follow it.
    apptest::WriteText(dir / "p.scenario", "frames 2\ndevice-profile small\nframes 2\n");
    const apptest::Result run = apptest::Headless("--scenario " + dir.Arg("p.scenario") + " --data " +
                                                  dir.Arg("b") + " --events " + dir.Arg("b.jsonl"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto changed = OfKind(apptest::ReadText(dir / "b.jsonl"), "device_changed");
    // One switch writes two records: the first is read for the profile's name, the second for the
    // new screen size.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0]["profile"], "small");
    EXPECT_EQ(changed[1]["screen"], "720x1280");
}

// The flag must end the run with code 2, while a bad name inside a scenario need only give a code
// other than 0. Both messages must list the known names in this order, so a new profile changes
// the expected texts here.
TEST(ProfileFlags, AnUnknownNameIsRefusedWithTheKnownOnes) {
    const apptest::Result r = apptest::Headless("--device-profile tablet --frames 1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("desktop, notch, small"), std::string::npos) << r.output;
    apptest::Scratch dir;
    apptest::WriteText(dir / "p.scenario", "device-profile tablet\n");
    const apptest::Result s = apptest::Headless("--scenario " + dir.Arg("p.scenario"));
    EXPECT_NE(s.exitCode, 0);
    EXPECT_NE(s.output.find("device-profile needs one of desktop, notch, small"), std::string::npos)
        << s.output;
}

} // namespace
