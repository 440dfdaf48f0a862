#pragma once
// The worm model the tweezers actually pull: while a worm is held, the worm in the skin hides and
// this model takes its place, follows the tweezers' worm holder and stretches with the pull. One
// model serves every worm of a hole; when the hole's last worm has gone, the hole closes and the
// model goes too.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace wag {
class ParticleSystem;
class StateMachine;
} // namespace wag

class WormReplaceController : public wag::Component {
public:
    wag::Ref<wag::SceneObject> _target; // followed each frame
    wag::Ref<wag::ParticleSystem> _photFX;
    wag::Ref<wag::SceneObject> _hole;
    bool isPlayPhot = false; // the burst of this pull has played
    glm::vec3 m_StartPos{0};
    glm::vec3 m_StartRot{0}; // Euler degrees

    static constexpr const char* CLOSE_STATE = "CoLai";
    static constexpr const char* EYES = "eyes";

    void SetStartTransform(glm::vec3 pos, glm::vec3 rot);
    // Back to where it was made, its animation reset, ready for the next worm of its hole.
    void GetStartTransform();
    // Takes the worm's colour, except on the parts under an object named "eyes".
    void SetColor(const wag::Material& mat);
    // Closes the hole, once no worm is left in it.
    void PlayHoleAnim();
    // No active worm sits in this model's hole any more.
    bool findHole() const;
    // The burst at the hole (an animation event of the pull-out).
    void PlayPhotFX();
    // This model has come out while held by `target`.
    bool IsPulledOut(const wag::SceneObject* target) const;
    void SetTarget(wag::SceneObject* target);
    void setHole(wag::SceneObject* hole);
    void setParticle(wag::ParticleSystem* photFX);

    wag::StateMachine* Anim() const;

protected:
    void OnFirstRun() override;
    void OnFrame() override;
};
