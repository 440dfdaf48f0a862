#pragma once
// One cloud of foul smell, beside its particle effect. Each step the perfume spends in it takes a
// quarter particle a second off its emission and fades its particles a little, so the cloud thins
// out and counts as cleared once its rate has come down to exactly 0 (template rates are multiples
// of RATE_STEP).
#include "engine/core/Component.h"

namespace wag {
class ParticleSystem;
}

class Thoi : public wag::Component {
public:
    wag::Ref<wag::ParticleSystem> m_ps;
    bool done = false;
    float alpha = 1;
    float rate = 0;

    static constexpr const char* TAG = "Foul";
    static constexpr float RATE_STEP = 0.25f;
    static constexpr float ALPHA_STEP = 0.005f;
    // The smell's green, at both ends of a particle's life.
    static constexpr float GREEN[3] = {0.2f, 0.43f, 0.2f};

    void DecreaseEmission();

protected:
    void OnFirstRun() override;

private:
    void Take();
    bool m_taken = false;
};
