#pragma once
// The check mark: pops up, flies to a finished task's icon, and on landing turns the next icon on
// and brings the next tool in (not after the last task).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>

class Task;

class Done : public wag::Component {
public:
    using EnableCurrentFn = std::function<void(wag::SceneObject*)>;

    static constexpr float POP_SCALE = 8.0f;
    static constexpr float POP_TIME = 0.3f;
    static constexpr float AD_DELAY = 0.34f;
    static constexpr float REMOVE_DELAY = 0.66f;

    float speed = 0.6f; // seconds of the flight
    wag::Ref<Task> m_TaskTarget;
    wag::Ref<wag::SceneObject> m_NextStage;
    EnableCurrentFn EnableCurrent;

    // Asks the ads manager for an interstitial at the player's level; tests put a recorder here.
    static std::function<void(int level)> RequestInterstitial;

    void Setup(Task* target, EnableCurrentFn enableCurrent, wag::SceneObject* nextStage);
    void MoveToTask();
    wag::Routine complete();
};
