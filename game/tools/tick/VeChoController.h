#pragma once
// A tick on the dog. Out of reach for its first second (its sphere collider is what the pliers aim
// at), or, with autoEnableSphereCollider cleared, until an earlier tick has been carried off. Once
// pulled out its model's animation marks it `killing`, and a tap then squashes it.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace wag {
class ParticleSystem;
class SphereCollider;
class StateMachine;
} // namespace wag

class VeChoController : public wag::Component {
public:
    bool killing = false; // out of the skin: a tap squashes it
    bool killed = false;
    wag::Ref<wag::StateMachine> vechoAnim;
    wag::Ref<wag::ParticleSystem> photFX;
    wag::Ref<wag::SceneObject> targetOnSolid; // where the pliers grip
    float delayAnim = 0;
    wag::Ref<wag::SphereCollider> sphereCollider;
    bool autoEnableSphereCollider = true;
    glm::vec3 posInPliers{-0.1f, 0.24f, 0.0f};
    glm::vec3 rotInPliers{0.0f, 0.0f, 138.0f};
    glm::vec3 target{0};

    static constexpr const char* TAG = "VeCho";
    static constexpr float COLLIDER_DELAY = 1.0f;

    void SetTarget(const wag::SceneObject& t) { target = t.GetTransform().Position(); }

protected:
    void OnFirstRun() override;

private:
    wag::Routine CoStart();
    wag::Routine CoIdle();
};
