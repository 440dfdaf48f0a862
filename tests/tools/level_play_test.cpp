// Levels 1 to 4 played through the real level scene by a finger alone: the tool is dragged over
// each worm, solid or tick the player can see, pulled to the left, and a tick is tapped; the level
// must end back home. This is where the views, the drag boxes and the drag surface of the shipped
// content have to fit together.
#include "apps/common/AppOptions.h"
#include "apps/common/Boot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "game/app/SceneData.h"
#include "game/data/User.h"
#include "game/level/GameController.h"
#include "game/tools/tick/KimController.h"
#include "game/tools/tick/VeChoController.h"
#include "game/tools/worm/NhipController.h"
#include "game/tools/worm/TweezerController.h"
#include "game/view/Manager.h"
#include "tests/core/RunUntil.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

// Runs one level per test in a freshly booted headless engine whose only input is a scripted
// finger. SetUp builds the engine on an empty data directory and hands it that finger; the helpers
// then turn world positions into screen points and spend one engine frame on each step of a move.
// The finger's last place is kept between helpers, so DragOver has to come before PullLeft, which
// starts from there and lifts the finger. TearDown drops the engine first, then resets the static
// state it shared with other tests.
class LevelPlay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A random suffix gives each run its own data directory, so progress stored by one level
        // does not leak into the next.
        m_dir = std::filesystem::temp_directory_path() /
                ("wagwell-play-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_dir);
        // Remembered before Boot is given its own resources directory, so that TearDown can put
        // the old root back.
        m_root = wag::Resources::Root();
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        wag::Store::ResetForTests();
        wag::Templates::ClearCache();
        engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
        wag::AppOptions o;
        o.dataDir = m_dir;
        o.resources = WAGWELL_RESOURCES_DIR;
        wag::Boot(*engine, o);
        engine->Service<wag::InputSystem>().SetSource(&input);
        Lumo::View::Manager::SetSceneFadeInDuration(0);
        Lumo::View::Manager::SetSceneFadeOutDuration(0);
    }
    void TearDown() override {
        engine.reset();
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        wag::Store::ResetForTests();
        wag::Templates::ClearCache();
        wag::Resources::SetRoot(m_root);
        std::filesystem::remove_all(m_dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    // Time is counted in frames at 60 to the second: a limit of 5 means at most 300 frames,
    // whatever the wall clock says.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        return wag::test::RunFramesUntil(*engine, condition, int(seconds * 60));
    }
    static glm::vec2 Screen(glm::vec3 world) {
        return glm::vec2(wag::Camera::Main()->WorldToScreenPoint(world));
    }
    void Glide(glm::vec2 from, glm::vec2 to, int frames) {
        // Starting at 1 leaves out the point the finger is already on, and the last step lands
        // exactly on `to`. `from` is a copy, so callers may pass m_pointer although it changes
        // here.
        for (int i = 1; i <= frames; ++i) {
            m_pointer = from + (to - from) * (float(i) / float(frames));
            input.Move(m_pointer);
            Frames(1);
        }
    }
    // A finger drags the tool's tip over `target` and keeps holding.
    void DragOver(TaskController& tool, glm::vec3 target) {
        m_pointer = Screen(tool.GetTransform().Position());
        input.Press(m_pointer);
        Frames(1);
        Glide(m_pointer, Screen(target), 20);
    }
    // Then pulls to the left across the screen and lets go.
    void PullLeft() {
        Frames(6);
        // 180 pixels in 18 frames is a steady 10 pixels a frame.
        Glide(m_pointer, m_pointer - glm::vec2(180, 0), 18);
        input.Release();
        Frames(2);
    }

    // The nearest thing on screen the current tool removes, as a player would pick it.
    static std::optional<glm::vec3> NextTarget(bool tweezers) {
        wag::Engine& e = wag::Engine::Current();
        std::vector<glm::vec3> targets;
        if (tweezers) {
            for (wag::SceneObject* s : e.FindAllWithTag(TweezerController::SPHERE_TAG))
                targets.push_back(s->GetTransform().Position());
            // Solids are added after the spheres, and the last entry is returned, so with two
            // spheres and one solid left the solid is picked first.
            for (wag::SceneObject* s : e.FindAllWithTag(TweezerController::SOLID_TAG))
                targets.push_back(s->GetTransform().Position());
        } else {
            for (wag::SceneObject* t : e.FindAllWithTag(VeChoController::TAG))
                if (auto* tick = t->GetComponent<VeChoController>();
                    tick && tick->sphereCollider && tick->sphereCollider->Enabled())
                    targets.push_back(t->FindChild("Grip")->GetTransform().Position());
        }
        if (targets.empty()) return std::nullopt;
        return targets.back(); // the last made first: a drag across the others may grip them on the way
    }

    // Declared before the engine, so it is destroyed after it and the engine's input source never
    // dangles.
    wag::ScriptedInput input;
    std::unique_ptr<wag::Engine> engine;

    glm::vec2 m_pointer{0};

private:
    std::filesystem::path m_dir, m_root;
};

TEST_P(LevelPlay, FingerAloneFinishesTheLevel) {
    const int level = GetParam();
    ASSERT_TRUE(RunUntil(
        [] {
            return Lumo::View::Manager::TopController() &&
                   Lumo::View::Manager::TopController()->SceneName() == "Home";
        },
        10));
    Lumo::View::Manager::Load("Game", LevelData(level, LevelType::NORMAL));
    // Without this wait the loop below could find no controller yet and end with no task played.
    ASSERT_TRUE(RunUntil([] { return GameController::instance() && GameController::instance()->tool; }, 5));

    int tasks = 0, moves = 0;
    // The controller is fetched anew on each pass; the loop ends once the level scene has gone.
    while (GameController* game = GameController::instance()) {
        wag::Ref<TaskController> tool = game->tool;
        if (!tool) {
            Frames(1);
            continue;
        }
        ++tasks;
        auto* nhip = dynamic_cast<NhipController*>(tool.Get());
        auto* kim = dynamic_cast<KimController*>(tool.Get());
        ASSERT_TRUE(nhip || kim) << "task " << tasks << " is not a tool of these two slots";
        Frames(int(2.2 * 60)); // in, and ready
        while (tool && !tool->done) {
            // The count runs on across both tasks, so a level gets 39 moves in all.
            ASSERT_LT(++moves, 40) << "level " << level << " task " << tasks << " never finished";
            auto target = NextTarget(nhip != nullptr);
            ASSERT_TRUE(target) << "level " << level << " task " << tasks << ": nothing left to reach";
            DragOver(*tool, *target);
            // The finger is still down and at rest here, which gives the tool up to 60 frames to
            // close on the target.
            const bool gripped = RunUntil(
                [&] { return nhip ? nhip->Tweezers()->shootTweezerDone : kim->shootTweezerDone; }, 1);
            ASSERT_TRUE(gripped) << "level " << level << " task " << tasks << ": the tool cannot reach "
                                 << Screen(*target).x << "," << Screen(*target).y;
            PullLeft();
            if (kim) {
                ASSERT_TRUE(RunUntil([&] { return kim->vecho && kim->vecho->killing; }, 1)) << "tick not out";
                // The tap falls where the pull ended, since m_pointer has not moved since.
                input.Press(m_pointer);
                Frames(1);
                input.Release();
                Frames(1);
            }
            ASSERT_TRUE(
                RunUntil([&] { return !tool || !(nhip ? nhip->Tweezers()->isPull : kim->isPull); }, 3));
            Frames(30);
        }
        // Waits until the finished tool is replaced or the level is left; otherwise the outer loop
        // would count the same tool as another task.
        ASSERT_TRUE(RunUntil(
            [&] { return !GameController::instance() || GameController::instance()->tool != tool; }, 3));
    }
    EXPECT_EQ(tasks, 2);
    EXPECT_TRUE(RunUntil(
        [] {
            return Lumo::View::Manager::TopController() &&
                   Lumo::View::Manager::TopController()->SceneName() == "Home";
        },
        5));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlay, ::testing::Values(1, 2, 3, 4));

} // namespace
