/*
 * Keeps a smell cloud's emission rate and opacity, and lowers both with each DecreaseEmission
 * call.
 */
#include "game/tools/care/Thoi.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

void Thoi::OnFirstRun() {
    Take();
}

// Runs once, from OnFirstRun or the first spray; reading the emitter again later would make
// OnFirstRun undo steps already taken.
void Thoi::Take() {
    if (m_taken) return;
    m_taken = true;
    m_ps = GetComponent<wag::ParticleSystem>();
    if (const wag::ParticleSystem* ps = m_ps.Get())
        rate = ps->EmissionRate();
    else
        wag::Log::Error("Thoi on \"" + Object().Name() + "\": no ParticleSystem beside it");
}

void Thoi::DecreaseEmission() {
    Take(); // a spray may reach the cloud in the frame it was made
    rate -= RATE_STEP;
    // Slower than the rate: after 20 steps alpha is still about 0.9.
    alpha = std::max(0.0f, alpha - ALPHA_STEP);
    wag::ParticleSystem* ps = m_ps.Get();
    if (!ps) return;
    ps->SetEmissionRate(rate); // below 0 emits nothing
    const wag::Color born{GREEN[0], GREEN[1], GREEN[2], alpha};
    const wag::Color gone{GREEN[0], GREEN[1], GREEN[2], 0};
    ps->SetColorOverLifetime(true, {born, gone});
}
