#pragma once
// A worm, or a solid foreign body, in the dog's skin, waiting for the tweezers. Its own collider
// stays off for its first second (for a solid that is the one the tweezers aim at), and its idle
// wriggle starts after its own delay so a group of worms never moves in step. A solid tells the
// tweezers when it has been dragged out of its hole.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <optional>
#include <vector>

namespace wag {
class Collider;
class ParticleSystem;
class StateMachine;
} // namespace wag

class WormController : public wag::Component {
public:
    bool notWorm = false; // a solid
    wag::Ref<wag::StateMachine> wormAnim;
    // Grab spheres; the first is where the tweezers grip a worm.
    std::vector<wag::Ref<wag::SceneObject>> spheres;
    wag::Ref<wag::ParticleSystem> photFX;
    // The hole it sits in; worms of one hole share it.
    wag::Ref<wag::SceneObject> hole;
    // Where the pulled worm model is shown instead, when set.
    wag::Ref<wag::SceneObject> positionForReplaceWorm;
    // Where the tweezers grip a solid.
    wag::Ref<wag::SceneObject> targetOnSolid;
    float delayAnim = 0;
    wag::Ref<wag::Collider> Collider;

    static constexpr float COLLIDER_DELAY = 1.0f;
    static constexpr const char* HOLE_TAG = "Hole";
    static constexpr const char* STILL_WORM = "Con_sau_2_p2";

    // The material of its first mesh renderer, looking through its children; none without one.
    std::optional<wag::Material> GetMaterial() const;

protected:
    void OnFirstRun() override;
    void OnTriggerExit(wag::Component& other) override;

private:
    wag::Routine CoStart();
    wag::Routine CoIdle();
};
