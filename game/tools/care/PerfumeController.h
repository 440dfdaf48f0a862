#pragma once
// The perfume. It comes in, the camera moves to the close view of the smell clouds, and once the
// view has settled its spray box starts to reach them: while the spray stays in a cloud the cloud
// thins out step by step and its germs die. The task is done when every cloud is gone.
#include "game/level/TaskController.h"

#include <glm/glm.hpp>
#include <vector>

namespace wag {
class BoxCollider;
class ClipPlayer;
} // namespace wag

class PerfumeController : public TaskController {
public:
    int countFoul = 0;
    int doneFoul = 0;
    // The germs of the cloud the spray last entered.
    std::vector<wag::Ref<wag::ClipPlayer>> listBacteria;
    // The close view of the clouds.
    glm::vec3 m_CameraPosition{0.269f, 1.411f, -1.67f};
    glm::vec3 m_CameraRotation{10.824f, 90, 0};
    float m_CameraFov = 90;

    static constexpr const char* GERM_DEATH = "Die vi khuan";
    static constexpr float CAMERA_MOVE_TIME = 1.0f;

    void UseTool(glm::vec3 pos, float time) override;

protected:
    bool DoneAll() override { return doneFoul >= countFoul; }
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;
    void OnTriggerEnter(wag::Component& other) override;
    void OnTriggerStay(wag::Component& other) override;

private:
    wag::Ref<wag::BoxCollider> m_spray;
};
