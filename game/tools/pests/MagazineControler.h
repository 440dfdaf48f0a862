#pragma once
// The rolled newspaper. The player drags it over the dog and taps: a quick tap is a swat. A swat
// over a landed insect squashes it (it stays on the dog as dirt for the washing task); a swat over
// nothing, or over an insect still in flight, makes the dog say ouch. The task is done when every
// insect that lands has been swatted.
#include "game/level/TaskController.h"

#include <glm/glm.hpp>

namespace wag {
class BoxCollider;
class ClipPlayer;
} // namespace wag

class MagazineControler : public TaskController {
public:
    wag::Ref<wag::ClipPlayer> anim; // its default clip is the swat
    int doneFly = 0;
    int countFly = 0;
    float m_time = 0; // game time of the last touch-down
    bool show = true; // a miss may show the ouch picture now
    // The swatting view; the camera shake comes back to this position.
    glm::vec3 m_CameraPosition{0.269f, 1.411f, -1.67f};
    glm::vec3 m_CameraRotation{10.824f, 90, 0};
    float m_CameraFov = 90;

    static constexpr float TAP_TIME = 0.25f;
    static constexpr float SWEEP_RADIUS = 0.3f;
    static constexpr float SWEEP_DISTANCE = 1000.0f;
    static constexpr float SMASH_DELAY = 0.25f;
    static constexpr float MAX_X = 2.5f; // insects at or past this world x are out of reach
    static constexpr float MISS_DELAY = 0.4f;
    static constexpr float OUCH_GAP = 0.4f;
    static constexpr int OUCH_PICTURE = 1;
    static constexpr float SHAKE_TIME = 0.3f;
    static constexpr glm::vec3 SHAKE_STRENGTH{0, 0.2f, 0.2f};
    static constexpr int SHAKE_VIBRATO = 20;
    static constexpr float SHAKE_RANDOMNESS = 90;

    void UseTool(glm::vec3 pos, float time) override;
    bool CheckMiss() const;
    wag::Routine ShowMiss();
    wag::Routine Smash();
    void ShakeCamera();

protected:
    bool DoneAll() override { return doneFly >= countFly; }
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnFrame() override;
    void OnTriggerEnter(wag::Component& other) override;

private:
    wag::Ref<wag::BoxCollider> m_hitBox;
};
