#pragma once
// The paw-pad decal. A green outline flickers on the pad; the player drags the sticker sheet onto
// it, it snaps there and its backing peels, and each upward stroke presses the sticker on. One whole
// pass of the clip finishes the task, and the pad then wears the sticker over its own look.
#include "engine/core/Asset.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "game/level/TaskController.h"
#include "game/tools/wrap/WrapKit.h"

class DecalLevel;

class DecalController : public TaskController {
public:
    enum class State { DRAGING_DECAL = 0, APPLYING_DECAL = 1, DONE = 2 };

    wag::AssetRef<wag::Material> m_DecalMaterial;
    wag::Ref<wag::SceneObject> m_Pivot;
    static constexpr float DEFAULT_CURVE = 0.4f; // where the sheet rests on its clip
    static constexpr float APPLY_SPEED = 0.75f;
    WrapKit::ClipRef m_Anim; // the first clip player in the tool and its clip "Boc ra"
    State m_State = State::DRAGING_DECAL;
    float m_AnimNormalizedTime = 0;
    glm::vec3 m_MousePosition{0};
    wag::Ref<DecalLevel> m_DecalLevel;

    static constexpr const char* CLIP = "Boc ra";
    static constexpr const char* TARGET = "DecalPoint"; // the target's name and its collider's tag
    static constexpr float SPOT = 1.1f;
    static constexpr float SNAP_TIME = 0.3f;
    static constexpr float PEEL_TIME = 0.3f;
    static constexpr glm::vec3 PIVOT_AWAY{0.95f, 1.87f, -1.44f};
    static constexpr float PIVOT_TIME = 0.5f;

    void UseTool(glm::vec3 pos, float time) override;
    void PlayAnim(float speed, float startNormalizedTime);
    void ApplyingDecal();
    wag::Routine CoApply();
    DecalLevel* decalLevel();

protected:
    bool DoneAll() override { return true; }
    void OnFirstRun() override;
    void OnFrame() override;
    void OnTriggerEnter(wag::Component& other) override;

private:
    void Snapped();
    void PutOnPad();
};
