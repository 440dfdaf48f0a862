#pragma once
// The X-ray machine. It brings the camera to the scanner, swaps the leg for its X-ray look, hands
// the broken bones to the player one after another, and switches back once the last is set.
#include "engine/core/Routine.h"
#include "game/level/TaskController.h"

#include <vector>

namespace wag {
class StateMachine;
}

class BreakBone;

class NanXuongController : public TaskController {
public:
    wag::Ref<wag::StateMachine> m_anim; // "Begin", "End"
    bool m_SpecialLevel = false;
    std::vector<wag::Ref<BreakBone>> m_lstBreakBone; // still to set, the live one first
    wag::Ref<wag::SceneObject> m_footNormal;
    wag::Ref<wag::SceneObject> m_footXRay;
    wag::Ref<wag::SceneObject> m_environment;

    static constexpr const char* NORMAL_TAG = "NotXRay";
    static constexpr const char* XRAY_TAG = "XRay";
    static constexpr const char* BEGIN_STATE = "Begin";
    static constexpr const char* END_STATE = "End";
    static constexpr glm::vec3 SCAN_POSITION{2.48f, 2.1f, -4.0f};
    static constexpr float SCAN_FOV = 90.0f;
    static constexpr float SCAN_FOV_TIME = 1.0f;
    static constexpr float BONE_PAUSE = 1.3f;
    static constexpr float END_PAUSE = 1.5f;

    void UseTool(glm::vec3 pos, float time) override;
    void NonuseTool(glm::vec3 pos, float time) override;
    // From the machine's clips: "Begin" (at speed 1) opens the X-ray view, "End" closes it.
    void RunAnimXray();
    void ProcessAnimXRay();
    void EndXray();
    void CompleteBone(BreakBone& boneDone, wag::Ref<wag::StateMachine> anim);
    wag::Routine delayComlete();
    wag::Routine delayCompleteBone(wag::Ref<wag::StateMachine> anim);
    void completeSpecialLevel();

protected:
    void OnToolCreate() override;
    void OnFirstRun() override;

private:
    void SetLights(bool on);
};
