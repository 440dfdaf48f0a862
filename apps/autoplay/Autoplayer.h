#pragma once
// The autoplayer. From the boot scene it taps Play on the home screen, plays the level's tools one
// after another by pointer input alone (one strategy per tool family, see Strategy.h), answers what
// the game puts over the screen, and on the home screen goes through the level's rewards and offers
// (HomeLoop.h) to the start panel, and taps Play again for the next level. An offered special level,
// taken, is played the same way. It looks at the scene as a player sees it and never asks the game
// to finish anything.
//
// Each finished task raises "autoplay_task" {level, task, tool (its slot), game_time (seconds with
// that tool), special (in a special level: its id)}, each level "autoplay_level" {level, game_time
// (seconds from the tap on Play to the home screen again)}, each special level "autoplay_special"
// {special, level (the one whose offer it was), game_time}, and each tap on the home screen
// "autoplay_home" {level (the last one played, 0 before the first), step (the control's name)}. A
// level, or a home screen, not through within the plan's limit ends the run with an error naming
// the level and the task, or the panel that stayed.
#include "apps/autoplay/AutoplayPlan.h"
#include "apps/autoplay/GesturePlayer.h"
#include "apps/autoplay/HomeLoop.h"
#include "apps/autoplay/SceneView.h"
#include "apps/autoplay/Settling.h"
#include "apps/autoplay/Strategy.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/level/TaskController.h"

#include <memory>
#include <string>

class GameController;

namespace wag {

class Autoplayer {
public:
    // A control must stay in place this long before a person taps it (a popup still sliding in).
    static constexpr double SETTLE_SECONDS = Settling::SETTLE_SECONDS;

    Autoplayer(Engine& engine, ScriptedInput& input, AutoplayPlan plan);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Looks at what the last frame left and queues the pointer input of the next one. Call it before
    // every frame.
    void BeforeFrame();
    bool Finished() const { return m_phase == Phase::Done || m_phase == Phase::Failed; }
    bool Failed() const { return m_phase == Phase::Failed; }
    // Why the run failed, naming the level and the task.
    const std::string& Failure() const { return m_failure; }
    // Runs frames until every level is played or one fails (the headless runner); 0 when all were.
    int Run();

private:
    enum class Phase { Home, Entering, Playing, Leaving, Done, Failed };

    void AtHome();
    void Entering();
    void Playing();
    void Leaving();
    // Answers an advert or a popup over the screen; true while one covers it.
    bool Overlay();
    // Taps `object` once it has settled (Settling.h); true when tapped.
    bool TapWhenSettled(SceneObject* object);
    // The level scene comes next: Play was tapped, or a special level's offer taken has come in.
    void Enter(bool special);
    void TakeTool(GameController& game, TaskController& tool);
    void FinishTask();
    void CheckLimit();
    void Fail(const std::string& why);
    std::string Where() const; // "level 2, task 1 of 3 (tool 13, Tweezers)"
    std::string Which() const; // "level 2", "special level 1"

    Engine& m_engine;
    ScriptedInput& m_input;
    AutoplayPlan m_plan;
    SceneView m_view;
    GesturePlayer m_pointer;
    Phase m_phase = Phase::Home;
    std::string m_failure;
    int m_listener = 0;
    int m_homeShown = 0; // "screen" shown events of the home scene so far
    int m_homeShownAtTap = 0;

    size_t m_nextAsked = 0;   // index of the next asked level in the plan
    int m_level = 0;          // the level being played: the player's counter when Play was tapped
    int m_special = 0;        // the special level being played (0: a normal one)
    int m_specialOffered = 0; // the special level whose offer was taken, until it comes in
    double m_limitFromGame = 0, m_limitFromReal = 0;
    double m_tapTime = 0;
    int m_task = 0, m_tasks = 0;
    Ref<TaskController> m_tool;
    bool m_holding = false; // the tool of task m_task is in hand
    int m_slot = 0;
    double m_taskStart = 0;
    std::unique_ptr<Strategy> m_strategy;
    std::string m_strategyName;

    HomeLoop m_home;
    Settling m_settling;
};

} // namespace wag
