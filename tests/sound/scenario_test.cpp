// The headless game, as a player would hear it: the home music at boot, the tap of the Play button
// and the level music after it, each on its channel, with nothing missing along the way.
#include "engine/core/Events.h"
#include "tests/apps/AppTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using wag::Json;

TEST(SoundScenario, BootMusicThenTheTapAndTheLevelMusic) {
    apptest::Scratch scratch;
    const auto run =
        apptest::Headless("--scenario " WAGWELL_TEST_DATA_DIR "/play.scenario --data " + scratch.Arg("data"));
    std::vector<std::string> sounds, errors;
    bool done = false;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (j["kind"] == "sound_played")
            sounds.push_back(j.value("channel", "?") + ":" + j.value("name", "?") + " " +
                             j.value("clip", "?"));
        if (j["kind"] == "error" && j["text"].get<std::string>().find("audio") != std::string::npos)
            errors.push_back(j["text"]);
        if (j["kind"] == "log" && j["text"] == "done") done = true;
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(done) << run.output;
    EXPECT_TRUE(errors.empty()) << run.output;
    // In this order, whatever else sounds between them. Clips show by their place in the content,
    // never by where this machine keeps it.
    const std::vector<std::string> expected = {
        "bgm:bgm Sounds/Bgm/bgm.wav",
        "sfx:sfx_button_tap Sounds/Sfx/sfx_button_tap.wav",
        "bgm:BGM Sounds/Bgm/BGM.wav",
    };
    auto at = sounds.begin();
    for (const std::string& e : expected) {
        at = std::find(at, sounds.end(), e);
        ASSERT_NE(at, sounds.end()) << "no " << e << " in order; heard:\n"
                                    << ::testing::PrintToString(sounds);
        ++at;
    }
}
