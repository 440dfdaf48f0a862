#pragma once
// Brings pre-placed tool objects in and out for scenes built that way. The first manager survives
// scene loads; a later copy removes its object. Scene objects drive it through its operations.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/level/GamePart.h"

class GamePartManager : public wag::Component {
public:
    static GamePartManager* Instance();

    GamePart current_task;

    static constexpr glm::vec3 IN_OFFSET{0, 1, 1};
    static constexpr glm::vec3 OUT_OFFSET{0, 1, 1.7f};
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float LIMIT_RAISE = 0.3f;

    void UpdateTask(GamePart task);
    void startTask();
    void endTask();

protected:
    void OnCreate() override;

private:
    void useTool(wag::SceneObject* tool);
    void nonuseTool(wag::SceneObject* tool);
    wag::Routine RemoveAfterSeconds(float seconds, wag::Ref<wag::SceneObject> obj);
    wag::Routine ResetLimit(wag::Ref<wag::SceneObject> tool);
};
