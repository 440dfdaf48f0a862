#pragma once
// The shaver. Every single long hair it touches is cut: it tilts, falls and is gone, and cut hair
// flies off in the hair's colour. The task is done once the last hair has fallen and gone.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

namespace wag {
class ParticleSystem;
}

class CaoLongController : public TaskController {
public:
    int m_countHair = 0; // hairs still to cut, counted at the first run
    wag::Ref<wag::ParticleSystem> m_eff;
    // The view the shaver works in.
    glm::vec3 m_CameraPosition = ToolKit::CloseView{}.position;
    glm::vec3 m_CameraRotation = ToolKit::CloseView{}.rotation;
    float m_CameraFov = ToolKit::CloseView{}.fieldOfView;

    static constexpr double DONE_DELAY = 0.5;

    void UseTool(glm::vec3 pos, float time) override;
    // After a hair has gone: once none is left to cut, the task is done a moment later.
    void CheckDone();

protected:
    bool DoneAll() override { return m_countHair <= 0; }
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnTriggerEnter(wag::Component& other) override;
};
