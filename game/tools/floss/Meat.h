#pragma once
// A morsel of food stuck between the dog's teeth. The floss snaps to its flossPos; each stroke draws
// it from where it started towards m_Target, and once the floss is through it pops out under
// physics and is cleared away a little later.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

class Meat : public wag::Component {
public:
    wag::Ref<wag::SceneObject> m_Target;   // where the morsel is drawn to
    wag::Ref<wag::SceneObject> m_FlossPos; // where the floss snaps to
    glm::vec3 m_StartPos{0};               // its world position when it first ran

    static constexpr const char* TAG = "Meat";
    // A popped morsel falls out of the close-up; it is gone by then.
    static constexpr float CLEAR_AFTER = 1.5f;

    const wag::Ref<wag::SceneObject>& flossPos() const { return m_FlossPos; }
    // Along the path from its start to the target, p clamped to 0..1.
    void MoveToTarget(float p);
    // Lets physics take it: one push along its path, then gravity.
    void AddForce();

protected:
    void OnFirstRun() override;
    void OnDestroy() override;

private:
    wag::Routine Clear();
    bool m_started = false;
};
