// The video offers of the home room when the video does not pay: closed early, failing to show, or
// not loaded at all. Nothing is paid or unlocked, the offer stays, and declining it still moves on.
#include "HomeFixture.h"

using namespace wag;
using namespace wag::test;

namespace {

struct Refusal {
    const char* name;
    std::string settings; // extra members of the player's ad settings file
    // What the player does after tapping the offer, and what that shows.
    enum { CLOSED_EARLY, FAILS_TO_SHOW, NOT_LOADED } what;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class UnpaidVideo : public HomeFixture, public ::testing::WithParamInterface<Refusal> {
protected:
    // Taps the offer and lets the video go unpaid in the row's way.
    void Refuse(const std::string& offer) {
        journal.clear();
        Tap(offer);
        switch (GetParam().what) {
        case Refusal::CLOSED_EARLY:
            Video(false);
            break;
        case Refusal::FAILS_TO_SHOW:
            ASSERT_TRUE(WaitFor("ad_display_failed rewarded"));
            break;
        case Refusal::NOT_LOADED:
            ASSERT_TRUE(WaitFor("Popup:shown"));
            Tap("OkButton");
            ASSERT_TRUE(WaitFor("Home:refocus"));
            break;
        }
        Seconds(1);
    }
};

TEST_P(UnpaidVideo, PaysNothingAndTheOfferStaysUntilDeclined) {
    const Refusal& r = GetParam();
    Boot({.settings = r.settings, .adsLoaded = r.what != Refusal::NOT_LOADED});
    User::data().current_normal_level = 3;
    Open(3);
    ASSERT_TRUE(WaitFor("ReceiveTipUI shown"));

    Refuse("GetTip");
    EXPECT_EQ(Lines({"coins ", "ReceiveTipUI "}), std::vector<std::string>{}) << "no pay, the panel stays";
    EXPECT_EQ(User::data().money, 0);
    Tap("LoseTip");
    ASSERT_TRUE(WaitFor("ReceiveToolUI shown"));
    EXPECT_TRUE(Saw("coins +110 = 110"));

    Refuse("GetTool");
    EXPECT_EQ(Lines({"ReceiveToolUI ", "tool "}), std::vector<std::string>{});
    Tap("LoseTool");
    ASSERT_TRUE(WaitFor("UpgradeUI shown"));
    EXPECT_EQ(User::data().unlocked_tools, (std::vector<int>{1, 4})) << "a free tool declined is kept";
    EXPECT_EQ(Count("video watched for pay_check") + Count("video watched for new_tool"), 0u);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Home, UnpaidVideo,
                         ::testing::Values(Refusal{"ClosedEarly", "", Refusal::CLOSED_EARLY},
                                           Refusal{"FailsToShow", R"("failure": "display")",
                                                   Refusal::FAILS_TO_SHOW},
                                           Refusal{"NotLoaded", R"("fill": 0)", Refusal::NOT_LOADED}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
