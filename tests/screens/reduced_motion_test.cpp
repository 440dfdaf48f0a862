// Reduced motion: punches and shakes keep their length, their completion and the game's random
// draws, but move nothing and are not announced; the choice is kept in the saved game. A whole
// autoplayed level logs the same with it as without, but for the punches and shakes.
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "engine/tween/ReducedMotion.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/view/ScreenMotion.h"
#include "tests/apps/AppTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace wag;

namespace {

// What one run leaves behind for comparison. A normal and a reduced run of the same tween may
// differ in `poses` and `announced`, but must agree in the other two.
struct Played {
    std::vector<glm::vec3> poses;
    // The frame during which the completion callback ran, or -1 if it did not run at all.
    int completedAt = -1;
    std::vector<std::string> announced;
    float nextDraw = 0; // the random source after the tween: the same draws were taken
};

class ReducedMotionTest : public ::testing::Test {
protected:
    // The switch is global, so a test that leaves it on would still the motion of later ones.
    void TearDown() override { SetReducedMotion(false); }

    // Runs one tween in a fresh engine. The switch and the seed are set before `start`, so both
    // hold from the tween's first random draw and two calls can be compared draw for draw.
    Played Play(bool reduced, const std::function<TweenHandle(SceneObject&)>& start) {
        SetReducedMotion(reduced);
        Random::Seed(7);
        Engine engine({.deterministic = true, .headless = true});
        Played run;
        const int l = Events::AddListener([&](std::string_view kind, const Json& f) {
            if (kind == "punch" || kind == "shake")
                run.announced.push_back(std::string(kind) + " " + f["object"].get<std::string>() + " " +
                                        f["property"].get<std::string>());
        });
        SceneObject* o = engine.CreateObject("Pet");
        // Added for every row, as the panel shake dereferences it and the pose below reads it.
        o->AddComponent<RectTransform>();
        // Declared outside the loop because the completion callback captures it by reference. A
        // tween that completed at once would record 0, which the test rejects.
        int frame = 0;
        start(*o).OnComplete([&] { run.completedAt = frame; });
        // The longest tween lasts 0.4 seconds, 24 frames at 60 a second, so 40 frames leave a
        // stretch at rest and the last pose is the resting one.
        for (frame = 0; frame < 40; ++frame) {
            engine.RunFrame();
            // Position, scale and anchored position are added into one vector, so the same
            // comparison serves whichever of them the tween drives.
            run.poses.push_back(o->GetTransform().LocalPosition() + o->GetTransform().LocalScale() +
                                glm::vec3(o->GetComponent<RectTransform>()->m_AnchoredPosition, 0));
        }
        // The listener refers to the local `run`, so it must be gone before Play returns.
        Events::RemoveListener(l);
        // One draw after the tween tells where the generator stands. If a reduced shake skipped
        // its draws, the same seed would be at another point here and the value would differ.
        run.nextDraw = Random::Value();
        return run;
    }
};

TEST_F(ReducedMotionTest, PunchesAndShakesKeepTheirTimeButDoNotMove) {
    struct Row {
        const char* label;
        std::function<TweenHandle(SceneObject&)> start;
        const char* announced;
    } rows[] = {
        {"punch",
         [](SceneObject& o) { return Tweens::PunchScale(o.GetTransform(), glm::vec3(0.3f), 0.4f, 6, 0.6f); },
         "punch Pet scale"},
        {"punch position",
         [](SceneObject& o) { return Tweens::PunchPosition(o.GetTransform(), glm::vec3(1, 0, 0), 0.3f); },
         "punch Pet position"},
        {"shake",
         [](SceneObject& o) { return Tweens::ShakePosition(o.GetTransform(), 0.4f, glm::vec3(0.5f), 12); },
         "shake Pet position"},
        {"panel shake",
         [](SceneObject& o) {
             return Tweens::ShakeAnchorPos(*o.GetComponent<RectTransform>(), 0.3f, glm::vec2(10));
         },
         "shake Pet anchored_position"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        const Played normal = Play(false, r.start), still = Play(true, r.start);
        bool moved = false;
        for (const glm::vec3& p : normal.poses)
            moved = moved || p != normal.poses.back();
        EXPECT_TRUE(moved) << "the normal one moves";
        // Measured against the normal run's last pose, which also shows that the normal tween
        // comes back to where it began.
        for (const glm::vec3& p : still.poses)
            EXPECT_EQ(p, normal.poses.back()) << "reduced, it stays where it rests";
        // Rules out -1, without which two runs that both failed to complete would pass the
        // equality below.
        EXPECT_GT(normal.completedAt, 0);
        EXPECT_EQ(still.completedAt, normal.completedAt) << "same length, same completion";
        EXPECT_EQ(still.nextDraw, normal.nextDraw) << "the game's random draws are the same";
        EXPECT_EQ(normal.announced, std::vector<std::string>{r.announced});
        EXPECT_TRUE(still.announced.empty()) << "nothing to see, nothing announced";
    }
}

TEST_F(ReducedMotionTest, TheChoiceIsKeptInTheSavedGame) {
    Store::ResetForTests();
    Lumo::Utils::ScreenMotion::SetReducedMotion(true);
    EXPECT_TRUE(ReducedMotion());
    // The fallback is the opposite of the expected value, here and in the later read, so a key
    // that was not written fails the check.
    EXPECT_EQ(Store::GetInt(Lumo::Utils::ScreenMotion::PREF_REDUCED_MOTION, 0), 1);
    // Flips the engine's switch alone; the stored 1 stays, and ApplySaved has to bring the choice
    // back from it.
    SetReducedMotion(false);
    Lumo::Utils::ScreenMotion::ApplySaved(); // the next boot
    EXPECT_TRUE(Lumo::Utils::ScreenMotion::IsReducedMotion());
    Lumo::Utils::ScreenMotion::SetReducedMotion(false);
    EXPECT_EQ(Store::GetInt(Lumo::Utils::ScreenMotion::PREF_REDUCED_MOTION, 1), 0);
    Lumo::Utils::ScreenMotion::ApplySaved();
    EXPECT_FALSE(ReducedMotion());
    Store::ResetForTests();
}

// The lines of a log without the punches and shakes, and how many of those there were.
std::pair<std::string, int> WithoutMotion(const std::string& log) {
    std::string out;
    int motion = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // Matches the raw text of a line, so it relies on the log writing its JSON without a space
        // after the colon.
        if (line.find("\"kind\":\"punch\"") != std::string::npos ||
            line.find("\"kind\":\"shake\"") != std::string::npos)
            ++motion;
        else
            out += line + "\n";
    }
    return {out, motion};
}

TEST(ReducedMotionRun, AnAutoplayedLevelLogsTheSameButForItsPunchesAndShakes) {
    apptest::Scratch dir;
    std::string logs[2];
    // `reduced` serves as the stored preference, 0 or 1, and as the index into `logs`.
    for (int reduced = 0; reduced < 2; ++reduced) {
        // Both saved games hold the choice, so both start from the same keys.
        const auto data = dir / (reduced ? "reduced" : "normal");
        std::filesystem::create_directories(data);
        ASSERT_TRUE(Store::Open(data / "store.sqlite"));
        Store::SetInt(Lumo::Utils::ScreenMotion::PREF_REDUCED_MOTION, reduced);
        ASSERT_TRUE(Store::Save());
        // Saved and reset before the runner starts on the same folder, so the choice reaches it
        // from the file and not from this test's memory.
        Store::ResetForTests();
        const auto events = dir / (reduced ? "reduced.jsonl" : "normal.jsonl");
        const apptest::Result r =
            apptest::Headless("--autoplay 1-4 --data " + data.string() + " --events " + events.string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        logs[reduced] = apptest::ReadText(events);
    }
    const auto [normal, normalMotion] = WithoutMotion(logs[0]);
    const auto [reduced, reducedMotion] = WithoutMotion(logs[1]);
    // Without a punch or shake in the normal run, equal logs would say nothing about the switch.
    EXPECT_GT(normalMotion, 0) << "the levels punch or shake something";
    EXPECT_EQ(reducedMotion, 0);
    // A plain comparison, so that a failure prints the first difference and not two whole logs.
    EXPECT_TRUE(normal == reduced) << "the runs differ beyond their motion: "
                                   << apptest::FirstDifference(normal, reduced);
}

} // namespace
