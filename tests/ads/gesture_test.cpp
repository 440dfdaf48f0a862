// The hidden gesture: two quick taps and a third press held 3 s open the debug screen, wherever the
// player is. Presses are scripted one per frame, as a finger's would arrive.
#include "AdsFixture.h"

#include "game/services/ads/DebugSettingsController.h"

#include <sstream>

using namespace adstest;

namespace {

// "tap", "press", "hold S" (seconds, counting the press's own frame), "release", "wait S".
void Play(wag::ScriptedInput& input, const std::string& script, const std::function<void(double)>& seconds,
          const std::function<void(int)>& frames) {
    std::istringstream words(script);
    const glm::vec2 at{320, 700};
    for (std::string word; words >> word;) {
        if (word == "tap") {
            input.Press(at);
            frames(1);
            input.Release();
            frames(1);
        } else if (word == "press") {
            input.Press(at);
        } else if (word == "hold" || word == "wait") {
            double s = 0;
            words >> s;
            seconds(s);
        } else if (word == "release") {
            input.Release();
            frames(1);
        } else {
            ADD_FAILURE() << "unknown word " << word;
        }
    }
}

} // namespace

TEST_F(AdsTest, TwoQuickTapsAndAThirdPressHeldThreeSecondsOpenTheDebugScreen) {
    struct Row {
        const char* script;
        bool opens;
    } rows[] = {
        {"tap tap press hold 3 release", true},
        {"tap tap press hold 2.9 release", false},
        {"tap tap press hold 2.9 release tap tap press hold 3 release", true},
        {"tap tap tap press hold 3 release", false},        // the fourth quick press starts over
        {"tap tap tap tap tap press hold 3 release", true}, // ... so the sixth is the third again
        {"tap tap wait 0.6 press hold 3 release", false},   // too slow between presses
        {"tap wait 0.4 tap wait 0.4 press hold 3 release", true},
        {"tap press hold 3 release", false},
        {"press hold 3 release", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        Restart();
        UpFake();
        Seconds(1); // the game has been running a while
        Play(
            input, row.script, [this](double s) { Seconds(s); }, [this](int n) { Frames(n); });
        Seconds(1); // the screen loads on the next frame or so
        EXPECT_EQ(engine->FindObjectOfType<DebugSettingsController>() != nullptr, row.opens);
        EXPECT_EQ(CountEvents("screen DebugSettings"), row.opens ? 1u : 0u);
    }
}
