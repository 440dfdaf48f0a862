// The rating popup: stars light up to the one picked, four or five stars open the store page, any
// rating is stored at once, and the popup closes itself one second of game time after the choice.
#include "PopupFixture.h"

#include "engine/core/Clock.h"
#include "engine/ui/Toggle.h"
#include "game/app/Const.h"
#include "game/ui/NativeReviewRequest.h"
#include "game/ui/RatingPopupController.h"
#include "game/ui/RatingStar.h"

#include <cstdlib>

using namespace wag;
using namespace wag::test;
using Lumo::View::Manager;

namespace {

// Opens the rating popup over home for each test and reads its state from the scene objects.
// Choose and SecondsUntilClose work as a pair: the first returns the real time at which the choice
// was taken, the second measures from there.
class Rating : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Open("RatingPopup");
        ASSERT_NE(Find("Star 5"), nullptr) << "the five stars are made when the popup first runs";
        // Cleared last, so that Sounds() and the empty-journal check count from an open, untouched
        // popup.
        journal.clear();
    }
    // A name that is not found counts as inactive.
    bool Active(const std::string& name) const {
        const SceneObject* o = engine.FindByName(name, true);
        return o && o->ActiveInHierarchy();
    }
    Toggle* Switch(int star) const { return Find("Star " + std::to_string(star))->GetComponent<Toggle>(); }
    // Adds up the "On" children that are switched on, each true counting as 1.
    int Lit() const {
        int n = 0;
        for (int i = 1; i <= 5; ++i)
            n += Find("Star " + std::to_string(i))->FindChild("On")->ActiveSelf();
        return n;
    }
    // Taps the star and runs until the popup has taken the choice (the thanks show); returns the
    // real time of that frame.
    double Choose(int star) {
        SceneObject* o = Find("Star " + std::to_string(star));
        // The press gets a frame of its own before the release, so the UI sees the finger down and
        // then up. RunUntil then stops once the thanks show, which is the starting point for
        // timing the close.
        input.Press(*UiSystem::Of(engine).Locate(*o));
        engine.RunFrame();
        input.Release();
        EXPECT_TRUE(RunUntil([&] { return Active("Thanks"); }, 5)) << "the tap was not taken";
        return engine.GetClock().realTime;
    }
    // Real seconds from `from` until the popup asks to close.
    double SecondsUntilClose(double from) {
        // The transition begins when the popup asks to close, so the hide animation is not part of
        // the measured time.
        EXPECT_TRUE(RunUntil([] { return Manager::InTransition(); }, 600)) << "the popup never closed";
        return engine.GetClock().realTime - from;
    }
    // Counts sounds from any source since the journal was last cleared, not just those of the
    // popup.
    size_t Sounds() const {
        return size_t(std::count_if(journal.begin(), journal.end(),
                                    [](const std::string& l) { return l.rfind("sound ", 0) == 0; }));
    }
    // Drops the open store and reads the file again, so a mark held just in memory would not pass.
    // A missing key reads as 0, which means not rated.
    bool ReviewedOnDisk() {
        Store::ResetForTests();
        EXPECT_TRUE(Store::Open(dir / "store.sqlite"));
        return Store::GetInt(NativeReviewRequest::REVIEWED_KEY, 0) == 1;
    }
};

struct StarCase {
    int star;
    bool storePage;
    double timeScale = 1; // the close waits on game time
};

void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.star << " stars at time scale " << c.timeScale;
}

class RatingStars : public Rating, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RatingStars, LightUpToThePickedStarAndCloseASecondLater) {
    const StarCase& c = GetParam();
    Time::SetScale(c.timeScale);
    const double chosen = Choose(c.star);
    // Checked on the frame the choice is taken: with five stars picked, one is lit here and all
    // five by the time the popup closes.
    EXPECT_EQ(Lit(), 1) << "the stars light up one after another, from the first";
    EXPECT_EQ(Sounds(), 1u) << "the stars before the picked one turn on quietly";
    EXPECT_FALSE(Active("RateButton"));
    EXPECT_FALSE(Active("Tutorial"));

    // At scale 0.5 one second of game time takes 1.0 / 0.5 = 2 real seconds. The tolerance of 1.5
    // / 60 is 0.025 seconds either way.
    EXPECT_NEAR(SecondsUntilClose(chosen), 1.0 / c.timeScale, 1.5 / 60);
    // Normal speed again for the hide that Settle waits for below.
    Time::SetScale(1);
    EXPECT_EQ(Lit(), c.star);
    // Picking 3 leaves stars 1 to 3 on and 4 and 5 off, yet all five are locked, the unlit ones
    // included.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(Switch(i)->IsOn(), i <= c.star) << "star " << i;
        EXPECT_FALSE(Switch(i)->Interactable()) << "star " << i << " is locked after the choice";
    }
    EXPECT_EQ(Saw(std::string("url ") + Const::APP_URL), c.storePage);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Saw("RatingPopup:hidden"));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    // This reopens the store under the running game, so it comes after the other checks.
    EXPECT_TRUE(ReviewedOnDisk());
}

INSTANTIATE_TEST_SUITE_P(OneToFive, RatingStars,
                         ::testing::Values(StarCase{1, false}, StarCase{2, false}, StarCase{3, false},
                                           StarCase{4, true}, StarCase{5, true}, StarCase{2, false, 0.5}),
                         [](const auto& p) {
                             // Two cases pick two stars, and gtest needs unique names: they become
                             // "2Stars" and "2StarsAtHalfSpeed".
                             return std::to_string(p.param.star) + "Stars" +
                                    (p.param.timeScale == 1 ? "" : "AtHalfSpeed");
                         });

TEST_F(Rating, TheRateButtonBeforeAChoiceShowsTheHint) {
    EXPECT_FALSE(Active("Tutorial"));
    Tap("RateButton");
    EXPECT_TRUE(Active("Tutorial"));
    Frames(120);
    EXPECT_FALSE(Manager::InTransition()) << "the hint only asks; the popup stays";
    EXPECT_TRUE(Active("RateButton"));

    // The hint does not block the choice: a star picked now is still taken, and the thanks replace
    // both the hint and the button.
    Choose(3);
    EXPECT_FALSE(Active("Tutorial"));
    EXPECT_FALSE(Active("RateButton"));
    EXPECT_TRUE(Active("Thanks"));
}

TEST_F(Rating, AStarTurnedOffPicksNothing) {
    // Calls the handler directly with false, the value for a star being switched off; it must not
    // be taken as a choice.
    Find("Star 3")->GetComponent<RatingStar>()->OnToggleValueChange(false);
    Frames(90);
    EXPECT_FALSE(Active("Thanks"));
    EXPECT_FALSE(Manager::InTransition());
    // The patient waiting in the room below may whimper; nothing else may happen.
    std::erase_if(journal, [](const std::string& line) {
        // Both conditions must hold, so any sound without "_sad" in its name stays in the journal
        // and fails the check.
        return line.starts_with("sound ") && line.find("_sad") != std::string::npos;
    });
    // gtest evaluates the message just when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(Rating, TheBackKeyWaitsForTheCloseOnceAStarIsPicked) {
    const double chosen = Choose(1);
    // Pressed during the one-second wait, the key must neither bring the close forward nor add a
    // second one. The 90 frames at the end give a second close time to show up.
    Back();
    EXPECT_NEAR(SecondsUntilClose(chosen), 1.0, 1.5 / 60);
    ASSERT_TRUE(Settle());
    Frames(90);
    EXPECT_EQ(Count("RatingPopup:hidden"), 1u);
}

TEST_F(Rating, AStorePageThatWillNotOpenIsLoggedAndThePopupStillCloses) {
    // Launching for real, with nothing on the search path that could open a link.
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    std::filesystem::create_directories(dir / "empty");
    // PATH belongs to the whole process, so it is put back as soon as Choose returns. That works
    // because the launch is attempted before the thanks are seen.
    setenv("PATH", (dir / "empty").c_str(), 1);
    Platform::SetUrlLaunchEnabled(true);
    const double chosen = Choose(5);
    setenv("PATH", saved.c_str(), 1);
    Platform::SetUrlLaunchEnabled(false);

    EXPECT_FALSE(Saw(std::string("url ") + Const::APP_URL));
    EXPECT_EQ(Errors().size(), 1u) << "the platform says why it did not open";
    EXPECT_TRUE(Saw("log Review: the store page did not open"));
    EXPECT_NEAR(SecondsUntilClose(chosen), 1.0, 1.5 / 60);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Saw("RatingPopup:hidden"));
    // The mark is stored although the page failed to open.
    EXPECT_TRUE(ReviewedOnDisk());
}

struct ReviewCase {
    const char* url;
    bool opens;
};

class ReviewRequest : public PopupFixture, public ::testing::WithParamInterface<ReviewCase> {};

// No popup is involved here. An ftp address and one with a space in it are refused, which leaves
// an error in the journal in place of a url entry; the stored mark is the same in all three cases.
TEST_P(ReviewRequest, MarksThePlayerAsRatedWhetherOrNotThePageOpens) {
    NativeReviewRequest::RequestReview(GetParam().url);
    EXPECT_EQ(Saw(std::string("url ") + GetParam().url), GetParam().opens);
    EXPECT_EQ(Errors().empty(), GetParam().opens);
    Store::ResetForTests();
    ASSERT_TRUE(Store::Open(dir / "store.sqlite"));
    EXPECT_EQ(Store::GetInt(NativeReviewRequest::REVIEWED_KEY, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Urls, ReviewRequest,
                         ::testing::Values(ReviewCase{"https://store.example.com/wagwell", true},
                                           ReviewCase{"ftp://store.example.com/wagwell", false},
                                           ReviewCase{"https://store.example.com/a b", false}));

} // namespace
