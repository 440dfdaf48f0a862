#pragma once
// The bandage roll. The player drags it onto the wound; it snaps there behind a cover that slides
// away, and each leftward stroke of the finger winds more of the bandage round the paw. One whole
// pass of the winding clip finishes the task.
#include "game/level/TaskController.h"
#include "game/tools/wrap/WrapKit.h"

class BandageController : public TaskController {
public:
    enum class State { DRAGING_BANDAGE = 0, APPLYING_BANDAGE = 1, DONE = 2 };

    wag::Ref<wag::SceneObject> m_Cover;
    WrapKit::ClipRef m_Anim; // the first clip player in the tool and its clip "Ugo"
    State m_State = State::DRAGING_BANDAGE;
    float m_AnimNormalizedTime = 0;
    glm::vec3 m_MousePosition{0};

    static constexpr const char* CLIP = "Ugo";
    static constexpr const char* TARGET = "BandagePoint"; // the target's name and its collider's tag
    static constexpr float SPOT = 1.5f;
    static constexpr float SNAP_TIME = 0.65f;
    static constexpr float COVER_Z = -10.0f;
    static constexpr float COVER_TIME = 2.0f;

    void UseTool(glm::vec3 pos, float time) override;
    void PlayAnim(float speed, float startNormalizedTime);
    void ApplyingBandage();

protected:
    bool DoneAll() override { return true; }
    void OnFirstRun() override;
    void OnFrame() override;
    void OnTriggerEnter(wag::Component& other) override;

private:
    void Snapped();
};
