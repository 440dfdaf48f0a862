#pragma once
// The nail clipping tool's root. Its first child is the clippers (BamMongTayController); the task
// is done once as many claws were cut on the line as there were at the start.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

class BamMongTayController;

class CatMongTayController : public TaskController {
public:
    // The close-up of the paw this tool works in.
    glm::vec3 m_CameraPosition = ToolKit::CloseView{}.position;
    glm::vec3 m_CameraRotation = ToolKit::CloseView{}.rotation;
    float m_CameraFov = ToolKit::CloseView{}.fieldOfView;

    void UseTool(glm::vec3 pos, float time) override;
    BamMongTayController* Clippers() const;

protected:
    void OnToolCreate() override;
    bool DoneAll() override;
};
