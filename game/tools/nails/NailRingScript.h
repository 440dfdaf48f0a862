#pragma once
// The ring round a claw that marks where to cut. Once its claw is cut it turns green (on the line)
// or red (too deep, into the quick), shrinks away and leaves the claw untaggable for the blade.
// The red path also gives the dog's hurt reaction: a shake of the view, a vibration, and the
// "ouch" picture with the failure sound a moment later.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

namespace wag {
class Camera;
class ClipPlayer;
class MeshRenderer;
} // namespace wag

class NailRingScript : public wag::Component {
public:
    static constexpr const char* TAG = "NailRing";
    static constexpr float RING_SIZE = 0.012f;
    static constexpr float GROW_TIME = 1.0f;
    static constexpr float UNTAG_DELAY = 0.1f;
    static constexpr float OUCH_DELAY = 0.2f;
    static constexpr float SHAKE_TIME = 0.3f;
    static constexpr glm::vec3 SHAKE_STRENGTH{0, 0.1f, 0.1f};
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;

    // The last cut of this claw went too deep.
    bool hurt = false;
    bool Hurt() const { return hurt; }
    void SetHurt(bool value) { hurt = value; }

    wag::Ref<wag::MeshRenderer> material; // the ring's renderer, whose colour says how the cut went
    wag::Ref<wag::ClipPlayer> anim;       // its pulse
    glm::vec3 cameraPos{0};               // where a shake leaves the camera
    wag::Ref<wag::Camera> m_camera;

    void HurtNail();
    void ComfortDog();
    void DiscomfortDog();
    void PlayHurtEffect();
    void ShakeCamera();
    wag::Routine ChangeSizeRing();
    wag::Routine DelayForOuch();

protected:
    void OnFirstRun() override;
};
