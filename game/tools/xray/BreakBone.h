#pragma once
// A broken bone on the X-ray leg. While it is the live one, a finger drag turns it about its local
// X; once it comes within m_complateValue of m_eulerXTarget it snaps to m_angleX, tells its parent
// and the X-ray machine, and stops reacting.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace wag {
class StateMachine;
}

class BreakBone : public wag::Component {
public:
    float m_angleX = 0;
    float m_complateValue = 15;
    float m_MaxX = 180;
    float m_MinX = -180;
    float m_eulerXTarget = 0;
    bool m_reveseDirY = false;
    bool m_reveseDirX = false;
    float m_speed = 5; // degrees per pixel of drag per second of frame time
    wag::Ref<wag::StateMachine> m_anim;
    bool m_done = false;
    glm::vec3 m_PrevMousePosition{0};

    static constexpr float SNAP_TIME = 0.5f;
    static constexpr const char* REST_STATE = "AnimBone";
    static constexpr const char* TURN_STATE = "AnimBoneGreen";
    static constexpr const char* SET_STATE = "Idle";

    // Takes the finger from where it is now, so the next drag starts there.
    void SetUp();

protected:
    void OnFirstRun() override;
    void OnFrame() override;

private:
    void PlayOnce(const char* state);
    void Snap();
};
