/*
 * Makes the particle effect's settings and two of its actions available by name through the type
 * registry. Only the public settings are listed; live state such as the particles, the cycle time
 * and the emission carry stays out.
 */
#include "engine/particles/ParticleTypeRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace wag {

void RegisterParticleTypes() {
    // A setting added to ParticleSystem needs its own entry here before the registry knows of it.
    // Both operations take no arguments. Clear removes the live particles but leaves emission
    // running, whereas Play also restarts the cycle clock if the effect was stopped.
    TypeRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("m_Duration", &ParticleSystem::m_Duration)
        .Field("m_Loop", &ParticleSystem::m_Loop)
        .Field("m_PlayOnEnable", &ParticleSystem::m_PlayOnEnable)
        .Field("m_EmissionRate", &ParticleSystem::m_EmissionRate)
        .Field("m_Emitting", &ParticleSystem::m_Emitting)
        .Field("m_Bursts", &ParticleSystem::m_Bursts)
        .Field("m_Lifetime", &ParticleSystem::m_Lifetime)
        .Field("m_Speed", &ParticleSystem::m_Speed)
        .Field("m_Size", &ParticleSystem::m_Size)
        .Field("m_SpreadAngle", &ParticleSystem::m_SpreadAngle)
        .Field("m_StartColor", &ParticleSystem::m_StartColor)
        .Field("m_StartAlpha", &ParticleSystem::m_StartAlpha)
        .Field("m_Gravity", &ParticleSystem::m_Gravity)
        .Field("m_MaxParticles", &ParticleSystem::m_MaxParticles)
        .Field("m_ColorOverLifetime", &ParticleSystem::m_ColorOverLifetime)
        .Field("m_LifetimeStartColor", &ParticleSystem::m_LifetimeStartColor)
        .Field("m_LifetimeEndColor", &ParticleSystem::m_LifetimeEndColor)
        .Field("m_Additive", &ParticleSystem::m_Additive)
        .Field("m_Texture", &ParticleSystem::m_Texture)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Clear", &ParticleSystem::Clear);
}

} // namespace wag
