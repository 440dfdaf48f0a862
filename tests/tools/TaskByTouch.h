#pragma once
// A shipped level in the real level scene, played through the finger alone: each task by the
// autoplayer's strategy for its tool's slot, as a player would, through a scripted input.
#include "apps/autoplay/GesturePlayer.h"
#include "apps/autoplay/SceneView.h"
#include "apps/autoplay/Strategy.h"
#include "engine/input/Input.h"
#include "game/level/ToolType.h"
#include "tests/level/LevelFixture.h"

#include <functional>
#include <optional>
#include <string>

namespace wag::test {

class TaskByTouch : public LevelFixture {
protected:
    // What is left of a gesture once its task is done.
    enum class Settle {
        None, // stop at once: the test looks at the very frame the task ended
        Lift, // let the gesture play out, then lift the finger
    };

    // Boots with the finger as the only input, hears `listen` until the test ends and opens the
    // day with its own template.
    void Play(int level, Events::Listener listen = {}) {
        input = ScriptedInput();
        Boot();
        engine().Service<InputSystem>().SetSource(&input);
        if (listen) m_listener = Events::AddListener(std::move(listen));
        homes = FakeHome::arrivals.size();
        Open(LevelData(level, LevelType::NORMAL));
    }
    void TearDown() override {
        if (m_listener) Events::RemoveListener(*m_listener);
        m_listener.reset(); // a table of cases tears down more than once
        LevelFixture::TearDown();
    }

    // The next tool once it is in hand, `settle` frames later (it looks round the scene in its
    // first ones); null if it never comes.
    template <class T> T* WaitForTool(int settle = 2) {
        if (!RunUntil([&] { return dynamic_cast<T*>(Game().tool.Get()) != nullptr; }, 600)) return nullptr;
        Frames(settle);
        return dynamic_cast<T*>(Game().tool.Get());
    }

    // Plays the tool in hand with the strategy of `slot` until its task is done, at most `seconds`;
    // `eachFrame` looks at the scene after every frame of it.
    ::testing::AssertionResult PlayTask(::ToolType slot, double seconds, Settle settle = Settle::Lift,
                                        const std::function<void()>& eachFrame = {}) {
        Ref<TaskController> tool = Game().tool;
        if (!tool) return ::testing::AssertionFailure() << "no tool in hand";
        const StrategyEntry* entry = Strategies::ForSlot(int(slot));
        if (!entry) return ::testing::AssertionFailure() << "no strategy for slot " << int(slot);
        const auto strategy = entry->make();
        GesturePlayer player(input);
        SceneView view(engine());
        auto frame = [&] {
            player.Frame(FRAME);
            Frames(1);
            if (eachFrame) eachFrame();
        };
        for (int n = 0; n < int(60 * seconds) && tool && !tool->done; ++n) {
            if (!player.Busy())
                if (auto g = strategy->Next(view, tool->Object(), {player.Pressed(), input.LastPosition()}))
                    player.Play(std::move(*g));
            frame();
        }
        if (!tool || !tool->done) return ::testing::AssertionFailure() << "slot " << int(slot) << " not done";
        if (settle == Settle::Lift)
            while (player.Busy() || player.Pressed()) {
                if (!player.Busy()) player.Play(Gesture().Release());
                frame();
            }
        return ::testing::AssertionSuccess();
    }

    ScriptedInput input;
    size_t homes = 0; // the home arrivals before the level opened: the boot's

private:
    std::optional<int> m_listener;
};

} // namespace wag::test
