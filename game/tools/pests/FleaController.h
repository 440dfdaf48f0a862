#pragma once
// One flea: it hops from target to target of its container's FleaData (turn, then one jump) until
// the vacuum catches it; then it flies into the nozzle and is gone.
#include "engine/core/Component.h"

#include <vector>

class FleaData;

class FleaController : public wag::Component {
public:
    wag::Ref<FleaData> m_fleaData;
    std::vector<wag::Ref<wag::SceneObject>> m_lstFleaData;
    bool die = false;
    // The vacuum's nozzle the caught flea flies into.
    wag::Ref<wag::SceneObject> miengOng;

    static constexpr const char* TAG = "BoChet";
    static constexpr float JUMP_POWER_MIN = -0.05f;
    static constexpr float JUMP_POWER_MAX = -0.03f;
    static constexpr float SUCK_RATE = 10.0f;
    static constexpr float SUCK_REACH = 0.1f;

    void FleaFly();
    // The vacuum has it: from the next frame it flies into the nozzle.
    void Catch(wag::SceneObject& nozzle);

protected:
    void OnFirstRun() override;
    void OnFrame() override;
};
