// The local event log: one whole JSON line per event, the newest ones kept, a torn last line left
// behind by a crash skipped, and a log that cannot be written reported once while the game goes on.
#include "AnalyticsFixture.h"

#include "engine/core/Log.h"

#include <chrono>
#include <fstream>

using namespace analyticstest;
using wag::Json;

namespace {
void AppendNumbered(int from, int to) {
    for (int i = from; i <= to; ++i)
        AnalyticsEventLog::Shared().Append("app_events", "e" + std::to_string(i), {{"n", i}}, std::nullopt);
}
std::vector<int> Numbers(const std::vector<Json>& lines) {
    std::vector<int> out;
    for (const Json& l : lines)
        out.push_back(l["params"]["n"].get<int>());
    return out;
}
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}
size_t LineCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    size_t n = 0;
    for (std::string line; std::getline(in, line);)
        ++n;
    return n;
}
} // namespace

class EventLogTest : public AnalyticsTest {};

TEST_F(EventLogTest, AnEventIsOneLineAndOneRaisedEventWithTheSameFields) {
    std::vector<Json> raised;
    const int id = wag::Events::AddListener([&](std::string_view kind, const Json& f) {
        if (kind == "analytics_event") raised.push_back(f);
    });
    AnalyticsEventLog::Shared().Append("app_events", "shop", {{"item", "bone"}, {"count", 2}}, 1.5f);
    AnalyticsEventLog::Shared().Append("attribution", "abc123", {}, std::nullopt);
    wag::Events::RemoveListener(id);

    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(), R"({"time":"2026-01-01T09:00:00Z","service":"app_events","name":"shop",)"
                               R"("params":{"item":"bone","count":2},"value":1.5})");
    EXPECT_EQ(lines[1].dump(), R"({"time":"2026-01-01T09:00:00Z","service":"attribution","name":"abc123",)"
                               R"("params":{},"value":null})");
    ASSERT_EQ(raised.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        Json expected = lines[i];
        expected.erase("time");
        EXPECT_EQ(raised[i], expected);
    }
    EXPECT_EQ(AnalyticsEventLog::File(), m_dir / "analytics_events.jsonl");
}

TEST_F(EventLogTest, KeepsTheNewestEventsTrimmingOnlyPastTheLimit) {
    AnalyticsEventLog::SetLimitsForTests(5, 8);
    struct Step {
        int upTo;              // events appended so far
        std::vector<int> kept; // what the file holds then
    };
    const Step steps[] = {
        {8, Range(1, 8)}, // at the limit: nothing trimmed yet
        {9, Range(5, 9)}, // past it: the newest five
        {12, Range(5, 12)},
        {13, Range(9, 13)},
    };
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.upTo);
        AppendNumbered(done + 1, s.upTo);
        done = s.upTo;
        EXPECT_EQ(Numbers(LogLines()), s.kept);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir / "analytics_events.jsonl.tmp"));
}

TEST_F(EventLogTest, ALogLeftByAnEarlierRunCountsTowardsTheLimit) {
    AnalyticsEventLog::SetLimitsForTests(3, 6);
    AppendNumbered(1, 5);
    Restart();
    AnalyticsEventLog::SetLimitsForTests(3, 6);
    AppendNumbered(6, 6);
    EXPECT_EQ(Numbers(LogLines()), Range(1, 6));
    AppendNumbered(7, 7);
    EXPECT_EQ(Numbers(LogLines()), Range(5, 7));
}

TEST_F(EventLogTest, KeepsTheNewestTenThousandAtFullSize) {
    const auto start = std::chrono::steady_clock::now();
    AppendNumbered(1, 12'001);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 10'000u);
    EXPECT_EQ(lines.front()["params"]["n"], 2'002);
    EXPECT_EQ(lines.back()["params"]["n"], 12'001);
    // Not a timing assert: the count says how much this case costs when it is read in a report.
    RecordProperty("ms", int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count()));
}

TEST_F(EventLogTest, ATornLastLineIsSkippedAndNeverGluedToTheNextEvent) {
    AppendNumbered(1, 2);
    const auto file = AnalyticsEventLog::File();
    std::ofstream(file, std::ios::app) << R"({"time":"2026-01-01T09:00:00Z","service":"app_ev)"; // the crash
    EXPECT_EQ(Numbers(AnalyticsEventLog::Read(file)), Range(1, 2));

    Restart(); // the next run goes on writing the same log
    AppendNumbered(3, 3);
    EXPECT_EQ(Numbers(AnalyticsEventLog::Read(file)), Range(1, 3));
    EXPECT_EQ(LineCount(file), 4u) << "the torn piece keeps a line of its own";
}

TEST_F(EventLogTest, TrimmingDropsTornLines) {
    AnalyticsEventLog::SetLimitsForTests(10, 4);
    AppendNumbered(1, 2);
    std::ofstream(AnalyticsEventLog::File(), std::ios::app) << "{\"time\":";
    Restart();
    AnalyticsEventLog::SetLimitsForTests(10, 4);
    AppendNumbered(3, 4); // five lines, one torn: trimmed to the four whole ones
    EXPECT_EQ(LineCount(AnalyticsEventLog::File()), 4u);
    EXPECT_EQ(Numbers(LogLines()), Range(1, 4));
}

TEST_F(EventLogTest, ALogThatCannotBeWrittenIsReportedOnceAndEventsStillGoOut) {
    // A folder where the file should be: no open succeeds, not even for root.
    std::filesystem::create_directories(AnalyticsEventLog::File());
    wag::LogCapture log;
    AppendNumbered(1, 3);
    FacebookManager::LogCustomLevelEvent(FacebookManager::UPGRADE_DECOR, 2, 1);
    Frames(1);
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError(AnalyticsEventLog::File().string()));
    EXPECT_EQ(sent.size(), 4u) << "the raised events do not depend on the file";
}

TEST_F(EventLogTest, AFolderThatBecomesWritableGetsTheLaterEvents) {
    const auto file = AnalyticsEventLog::File();
    std::filesystem::create_directories(file);
    wag::LogCapture log;
    AppendNumbered(1, 1);
    std::filesystem::remove(file);
    AppendNumbered(2, 3);
    EXPECT_EQ(Numbers(LogLines()), Range(2, 3));
    EXPECT_EQ(log.ErrorCount(), 1u);
}
