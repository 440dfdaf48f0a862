#pragma once
// The pliers tool. The player drags it over the dog; when its tip lines up with a tick it jumps to
// it and grips it, a drag to the left pulls the tick out into the pliers, a tap squashes it, and
// the pliers carry it off screen. The task is done when every tick is gone.
#include "game/level/TaskController.h"
#include "game/tools/ToolKit.h"

#include <string>

namespace wag {
class DragMover;
class StateMachine;
} // namespace wag

class VeChoController;

class KimController : public TaskController {
public:
    wag::Ref<wag::StateMachine> Anim;  // the pliers: "Kep", "Kill", "Idle"
    wag::Ref<wag::StateMachine> blend; // the gripped tick's
    wag::Ref<wag::SceneObject> Kim;    // the pliers model
    glm::vec3 startPoint{0};
    wag::Ref<wag::SceneObject> Worm; // the gripped tick
    wag::Ref<VeChoController> vecho;
    bool isPull = false;
    std::string wormName;
    wag::Ref<wag::SceneObject> planeTouch;
    wag::Ref<wag::DragMover> leanTouch;
    int numberOfWorm = 2;
    float posz = -1.0f; // world x the pliers carry a tick off to
    bool shootTweezerDone = false;
    glm::vec3 oldPosKim{0};
    // The view this tool works in.
    glm::vec3 m_CameraPosition = ToolKit::CloseView{}.position;
    glm::vec3 m_CameraRotation = ToolKit::CloseView{}.rotation;
    float m_CameraFov = ToolKit::CloseView{}.fieldOfView;

    static constexpr glm::vec3 IN_FROM{-5, -5, -5};
    static constexpr float MOVE_TIME = 0.2f;
    static constexpr float BLEND_PER_UNIT = 5.0f;
    static constexpr float BLEND_OUT = 0.6f;
    static constexpr const char* PULL_STATE = "GapVeCho 0";
    static constexpr const char* OUT_STATE = "GapVeChoEnd";
    static constexpr const char* OUT_STATE_2 = "GapVeChoEnd2";
    static constexpr const char* DIE_STATE = "Die";
    static constexpr float KILL_DELAY = 0.5f;
    static constexpr float CARRY_TIME = 1.0f;
    static constexpr float FREE_WAIT = 0.5f;
    static constexpr float RETURN_TIME = 0.5f;
    static constexpr float START_WAIT = 1.0f;

    void UseTool(glm::vec3 pos, float time) override;
    void ShootTweezer(wag::SceneObject& targetSphere);
    void ResetWorm();
    void TapToKill();
    wag::Routine MoveWormOutOfScene(float delayTime);
    void ResetPosition(glm::vec3 oldPosition);

protected:
    bool DoneAll() override { return numberOfWorm <= 0; }
    void OnFirstRun() override;
    void OnFrame() override;

private:
    wag::Routine CoStart();
    void Aim();
    void Pull(float dx);
    void SetLimit(bool on);
    bool m_started = false;
    bool m_anchor = false; // see ToolKit::FollowPull
};
