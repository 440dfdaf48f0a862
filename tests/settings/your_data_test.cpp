// "Your data": the recorded analytics events, newest first and a page at a time, and an erase that
// happens only after a "yes".
#include "SettingsFixture.h"

#include "game/services/analytics/AnalyticsEventLog.h"
#include "game/ui/YourDataController.h"

using namespace wag;
using namespace wag::test;

namespace {

class YourData : public SettingsFixture {
protected:
    // Appends event_1 to event_n in that order, so the highest number is the newest and the order
    // can be read off the names.
    void Record(int n) {
        for (int i = 1; i <= n; ++i)
            AnalyticsEventLog::Shared().Append("app_events", "event_" + std::to_string(i), {{"level", i}},
                                               1.0f);
    }
    std::string List() const { return Find("List")->GetComponent<UiText>()->Text(); }
    // The event names on the page, top to bottom.
    std::vector<std::string> Names() const {
        // Cuts out what stands between each pair of bold tags. For event_8 at the start of the
        // text the closing tag is at 10, so the length is 10 - 0 - 3 = 7. Tags inside values add
        // no false names, since Describe turns their angle brackets into round ones.
        std::vector<std::string> out;
        const std::string text = List();
        for (size_t at = text.find("<b>"); at != std::string::npos; at = text.find("<b>", at + 1))
            out.push_back(text.substr(at + 3, text.find("</b>", at) - at - 3));
        return out;
    }
    bool Shows(const std::string& button) const {
        SceneObject* o = Find("YourData")->FindChild("Canvas/Window/" + button);
        return o && o->ActiveSelf();
    }
};

TEST_F(YourData, ListsTheNewestFirstAPageAtATime) {
    Boot();
    AnalyticsEventLog::Shared().Erase(); // what the boot sent is not this test's
    Record(8);
    OpenScreen("YourData");
    // A page holds five: 8 events make one page of 1-5 and a last one of 6-8, and the button
    // leading past either end is hidden.
    EXPECT_EQ(Names(), (std::vector<std::string>{"event_8", "event_7", "event_6", "event_5", "event_4"}));
    EXPECT_EQ(Find("Summary")->GetComponent<UiText>()->Text(), "1-5 of 8");
    EXPECT_FALSE(Shows("NewerButton"));
    Tap("OlderButton");
    EXPECT_EQ(Names(), (std::vector<std::string>{"event_3", "event_2", "event_1"}));
    EXPECT_EQ(Find("Summary")->GetComponent<UiText>()->Text(), "6-8 of 8");
    EXPECT_FALSE(Shows("OlderButton"));
    Tap("NewerButton");
    EXPECT_EQ(Names().front(), "event_8");
}

TEST_F(YourData, EraseAsksFirstAndOnlyYesErases) {
    Boot();
    Record(2);
    // Counted from the file, not assumed to be 2: what the boot recorded has not been erased here.
    const size_t recorded = AnalyticsEventLog::Read(AnalyticsEventLog::File()).size();
    OpenScreen("YourData");
    Tap("EraseButton");
    ASSERT_TRUE(WaitFor("Popup:shown"));
    Tap("NoButton");
    ASSERT_TRUE(WaitFor("YourData:refocus"));
    // An erase leaves this entry with the count in it; after a "no" there must be none, and file
    // and list stay filled.
    EXPECT_FALSE(Saw("erased " + std::to_string(recorded)));
    EXPECT_FALSE(AnalyticsEventLog::Read(AnalyticsEventLog::File()).empty());
    EXPECT_EQ(Names().front(), "event_2");

    // Clears the first round's entries, so that the waits below are met by the second popup and
    // not by the old ones.
    journal.clear();
    Tap("EraseButton");
    ASSERT_TRUE(WaitFor("Popup:shown"));
    Tap("YesButton");
    ASSERT_TRUE(WaitFor("YourData:refocus"));
    // Erasing removes the file itself, so a later Append has to create it anew.
    EXPECT_FALSE(std::filesystem::exists(AnalyticsEventLog::File()));
    EXPECT_TRUE(Saw("erased " + std::to_string(recorded)));
    EXPECT_EQ(List(), Localizes::GetString("YOUR_DATA_EMPTY"));
    EXPECT_FALSE(Shows("EraseButton"));
    // The record starts again with the next event.
    Record(1);
    EXPECT_EQ(AnalyticsEventLog::Read(AnalyticsEventLog::File()).size(), 1u);
}

struct Line {
    const char* name;
    const char* json;
    const char* shown;
};

class YourDataLine : public ::testing::TestWithParam<Line> {};

TEST_P(YourDataLine, ReadsAsTimeEventAndValues) {
    EXPECT_EQ(YourDataController::Describe(Json::parse(GetParam().json)), GetParam().shown);
}

// The T between date and time becomes a space, 1.0 prints as 1, a null value drops the last part,
// the service is left out and angle brackets in values become round ones.
INSTANTIATE_TEST_SUITE_P(
    YourData, YourDataLine,
    ::testing::Values(
        Line{
            "TextAndNumber",
            R"({"time":"2026-01-01T09:00:00","service":"app_events","name":"upgrade_decor","params":{"upgrade_decor":"4"},"value":1.0})",
            "<b>upgrade_decor</b>\n2026-01-01 09:00:00 · upgrade_decor 4 · = 1"},
        Line{
            "NoValueTwoParams",
            R"({"time":"2026-01-02T10:30:00","name":"reward_video_watched","params":{"placements":"gift_box","n":3},"value":null})",
            "<b>reward_video_watched</b>\n2026-01-02 10:30:00 · placements gift_box · n 3"},
        Line{"TagsInValuesStayText",
             R"({"time":"2026-01-03T08:00:00","name":"ab_experiment_group","params":{"groups":"<b>x</b>"}})",
             "<b>ab_experiment_group</b>\n2026-01-03 08:00:00 · groups (b)x(/b)"},
        Line{"Fraction", R"({"time":"t","name":"e","params":{},"value":2.5})", "<b>e</b>\nt · = 2.5"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
