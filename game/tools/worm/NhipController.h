#pragma once
// The tweezers tool: its root is what the player drags; the tweezers themselves (child 1) do the
// gripping and pulling, and the task is done when every worm and solid of the level is out.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

class TweezerController;

class NhipController : public TaskController {
public:
    static constexpr int TWEEZERS_CHILD = 1;
    // The view this tool works in.
    glm::vec3 m_CameraPosition = ToolKit::CloseView{}.position;
    glm::vec3 m_CameraRotation = ToolKit::CloseView{}.rotation;
    float m_CameraFov = ToolKit::CloseView{}.fieldOfView;

    void UseTool(glm::vec3 pos, float time) override;
    TweezerController* Tweezers() const;

protected:
    bool DoneAll() override;
};
