#pragma once
// One claw cover. It keeps facing a marker point beside the paw (so it reads as a cap over the
// claw while it is dragged) and snaps onto the first claw (tag "Cased") it touches; the claw is
// retagged so it takes no second cover.
#include "engine/core/Component.h"

class CasingControler;

class CasingScript : public wag::Component {
public:
    static constexpr const char* CLAW_TAG = "Cased";
    static constexpr const char* COVERED_TAG = "Mong";
    // A cover with this name keeps its own turn.
    static constexpr const char* STILL_NAME = "Mong_ngua_";
    static constexpr float SNAP_TIME = 0.1f;
    static constexpr glm::vec3 UP{1, 0, 0};

    // Where the marker goes; a template sets it beside its paw.
    glm::vec3 m_TargetPosition{2.66f, 1.861f, -1.65f};
    wag::Ref<wag::SceneObject> m_target;
    wag::Ref<CasingControler> m_casingControler;

protected:
    void OnFirstRun() override;
    void OnFrame() override;
    void OnTriggerEnter(wag::Component& other) override;
    void OnDestroy() override;

private:
    // Placed once: a neighbouring claw brushing a placed cover must not count it again.
    bool m_placed = false;
};
