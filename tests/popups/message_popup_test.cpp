// The message popup: which buttons each kind shows, and that the answer's callback runs once, after
// the hide animation has ended, whichever way the popup was closed.
#include "PopupFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "game/ui/PopupController.h"
#include "game/ui/SettingsController.h"

using namespace wag;
using namespace wag::test;
using Lumo::View::Manager;

namespace {

// One way of closing the popup and the callback that must follow. The text in `ran` has to match
// the names given to note() in Recording, because the expected journal line is built from it.
struct CloseCase {
    std::string name;
    PopupType type;
    std::string answer; // a button to tap, or "back"
    std::string ran;    // the callback that must run
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class MessagePopup : public PopupFixture, public ::testing::WithParamInterface<CloseCase> {
protected:
    // A popup whose callbacks write into the journal, with how far the hide had got when they ran.
    PopupData Recording(PopupType type, std::string text = "The kennel is clean.") {
        // The returned callback looks up the window and its alpha when it runs, not when it is
        // made. The percentage is cut to a whole number: 0.256 is written as "at alpha 25", and
        // anything below 0.01 as "at alpha 0". A missing window or group gives "?".
        auto note = [this](const char* which) {
            return [this, which] {
                const SceneObject* window = InPopup("");
                const auto* group = window ? window->GetComponent<CanvasGroup>() : nullptr;
                journal.push_back(std::string(which) + " at alpha " +
                                  (group ? std::to_string(int(group->m_Alpha * 100)) : "?"));
            };
        };
        return PopupData(std::move(text), type, note("onOk"), note("onCancel"));
    }
    // The popup's window, or an element on its panel.
    SceneObject* InPopup(const std::string& name) const {
        // Looked up afresh on each call, so no pointer is kept to a popup that may since have
        // closed.
        auto* popup = engine.FindObjectOfType<PopupController>(true);
        if (!popup) return nullptr;
        return popup->Object().FindChild(name.empty() ? "Canvas/Window" : "Canvas/Window/Panel/" + name);
    }
    // An element that is missing counts as not active, so a false here does not prove that the
    // button exists.
    bool Active(const char* name) const {
        const SceneObject* o = InPopup(name);
        return o && o->ActiveInHierarchy();
    }
};

TEST_P(MessagePopup, TheAnswersCallbackRunsOnceAfterTheHideAnimation) {
    const CloseCase& c = GetParam();
    Open("Popup", Recording(c.type, "Shall we trim the claws?"));
    EXPECT_EQ(InPopup("Message")->GetComponent<UiText>()->Text(), "Shall we trim the claws?");
    const bool ok = c.type == PopupType::OK;
    EXPECT_EQ(Active("OkButton"), ok);
    EXPECT_EQ(Active("YesButton"), !ok);
    EXPECT_EQ(Active("NoButton"), !ok);

    // Drops what opening the popup recorded; the checks below then see just what the answer
    // causes.
    journal.clear();
    if (c.answer == "back")
        Back();
    else
        Tap(c.answer);
    EXPECT_TRUE(Screens().empty() || Screens() == std::vector<std::string>{"Popup:back"})
        << "nothing may run while the popup hides";
    // A callback run halfway through the fade would be journalled as "at alpha 50" and fail the
    // list compared below.
    EXPECT_EQ(Count(c.ran + " at alpha 0"), 0u);
    ASSERT_TRUE(Settle());
    Frames(30);

    // The order matters too: the callback comes first, then the popup's hidden event, then home
    // taking the focus back.
    const std::vector<std::string> expected = {c.ran + " at alpha 0", "Popup:hidden", "Home:refocus"};
    std::vector<std::string> seen;
    // Sound, log and url entries contain a space and drop out here. The back entry is left out so
    // that one expected list serves both taps and the back key.
    for (const auto& l : journal) // the callbacks and the screen changes
        if (l.rfind("on", 0) == 0 || (l.find(' ') == std::string::npos && l != "Popup:back"))
            seen.push_back(l);
    EXPECT_EQ(seen, expected) << "one callback, the right one, once the window has faded out";
    EXPECT_EQ(Manager::stackCount(), 1);
}

// The back key counts as a cancel for both kinds, even for the OK popup, which shows no button for
// cancelling.
INSTANTIATE_TEST_SUITE_P(Answers, MessagePopup,
                         ::testing::Values(CloseCase{"OkButton", PopupType::OK, "OkButton", "onOk"},
                                           CloseCase{"BackOnMessage", PopupType::OK, "back", "onCancel"},
                                           CloseCase{"YesButton", PopupType::YES_NO, "YesButton", "onOk"},
                                           CloseCase{"NoButton", PopupType::YES_NO, "NoButton", "onCancel"},
                                           CloseCase{"BackOnQuestion", PopupType::YES_NO, "back",
                                                     "onCancel"}),
                         [](const auto& p) { return p.param.name; });

// The TEST_F cases share the parameterised fixture but are given no parameter, so GetParam() must
// not be called in them.
TEST_F(MessagePopup, ASecondAnswerWhileHidingChangesNothing) {
    // Over the settings, so a second close would take the settings down with it.
    Open("Settings");
    Open("Popup", Recording(PopupType::YES_NO));
    auto* popup = Top<PopupController>();
    ASSERT_NE(popup, nullptr);
    journal.clear();
    // Called directly with no frame run in between, so the second and third answers arrive while
    // the first close is still under way.
    popup->OkButtonTap();
    popup->CancelButtonTap();
    popup->OkButtonTap();
    ASSERT_TRUE(Settle());
    Frames(30);
    EXPECT_EQ(Count("onOk at alpha 0"), 1u);
    EXPECT_EQ(Count("onCancel at alpha 0"), 0u);
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_NE(Top<SettingsController>(), nullptr) << "the settings stay open below";
}

TEST_F(MessagePopup, OpenedBareItShowsTheScenesOwnButtonsAndClosesQuietly) {
    Open("Popup");
    journal.clear();
    EXPECT_TRUE(Active("OkButton"));
    EXPECT_FALSE(Active("YesButton"));
    Tap("OkButton");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Screens(), (std::vector<std::string>{"Popup:hidden", "Home:refocus"}));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The wrong payload does not keep the popup from opening: the mismatch is journalled as an error
// and the scene's own OK button shows, as when opened bare.
TEST_F(MessagePopup, APayloadOfAnotherKindIsReportedAndIgnored) {
    Open("Popup", std::string("not a popup"));
    EXPECT_TRUE(Saw("error Popup: the payload is not a PopupData; it is ignored"));
    EXPECT_TRUE(Active("OkButton"));
}

} // namespace
