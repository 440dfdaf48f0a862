#pragma once
// A single long hair (a sprite with a collider). Once the shaver touches it, it tilts, falls and is
// gone a little later; a hair touched again counts no more.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace wag {
class SpriteRenderer;
}

class HairScripts : public wag::Component {
public:
    bool DoneShave = false;
    wag::Ref<wag::SpriteRenderer> m_sprite;
    wag::Ref<wag::SceneObject> m_eff; // its own puff, once PlayEff has let it go

    static constexpr float TILT_DEGREES = 30;
    static constexpr float TILT_TIME = 1.0f;
    static constexpr float FALL_AFTER = 0.3f;
    static constexpr float GONE_AFTER_FALL = 2.0f;

    // The cut: tilt, fall, tell the shaver, go. Runs on the shaver, which starts it.
    wag::Routine Shaved();
    // Lets the first child go (where it is in the world) and plays the effect on it, so the puff
    // outlives the hair.
    void PlayEff();
    wag::SpriteRenderer* Sprite();

protected:
    void OnFirstRun() override { Sprite(); }
};
