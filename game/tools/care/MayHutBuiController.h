#pragma once
// The vacuum cleaner. The player sweeps its nozzle over the fleas hopping on the dog: a flea the
// suction box touches is caught and flies into the nozzle. The box only sucks once the vacuum has
// come in, so its flight past the dog catches nothing. The task is done when the flea container is
// empty.
#include "game/level/TaskController.h"

namespace wag {
class Collider;
class ParticleSystem;
} // namespace wag

class FleaData;

class MayHutBuiController : public TaskController {
public:
    // The nozzle the caught fleas fly into.
    wag::Ref<wag::SceneObject> MiengOng;
    wag::Ref<FleaData> fleaData;
    // The suction effect; it runs from the template while the vacuum is out.
    wag::Ref<wag::ParticleSystem> eff;

    // A caught flea reaches the nozzle well within this.
    static constexpr float CHECK_DELAY = 1.0f;

    void UseTool(glm::vec3 pos, float time) override;
    void NonuseTool(glm::vec3 pos, float time) override;

protected:
    bool DoneAll() override;
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnTriggerEnter(wag::Component& other) override;

private:
    wag::Routine CheckLater();
    wag::Routine SuckOnceIn(float time);
    wag::Ref<wag::Collider> m_suction;
};
