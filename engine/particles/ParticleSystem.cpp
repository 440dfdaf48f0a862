/*
 * Emits, moves and retires the particles of one effect. Play starts the cycle clock, and Simulate
 * then ages and moves what is alive, drops the expired and emits from the rate and the bursts. New
 * particles go through Emit, which holds the cap, and Spawn, which draws a direction. Stopping
 * ends only emission unless asked to clear.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace wag {

void ParticleSystem::Play() {
    if (!m_playing) {
        m_time = 0;
        m_emitCarry = 0;
    }
    m_playing = true;
    // A burst at time 0 goes out at once, not a frame late.
    for (const glm::vec2& b : m_Bursts)
        if (b.x <= 0) Emit(int(b.y));
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::SetColorOverLifetime(bool enabled, const ParticleGradient& gradient) {
    m_ColorOverLifetime = enabled;
    m_LifetimeStartColor = gradient.start;
    m_LifetimeEndColor = gradient.end;
}

// The cap is tested before each spawn, so particles beyond it are dropped, not queued. A zero or
// negative count does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(m_particles.size()) < m_MaxParticles; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    // A direction inside the cone around forward, uniform over the cap of the sphere.
    const float half = glm::radians(std::clamp(m_SpreadAngle, 0.0f, 360.0f) * 0.5f);
    // Equal steps in the cosine cover equal areas of a sphere, so drawing the cosine evenly avoids
    // crowding at the axis. A spread of 25 gives a half angle of 12.5 degrees and cosines from
    // about 0.976 to 1.
    const float cosT = 1 - Random::Value() * (1 - std::cos(std::min(half, glm::pi<float>())));
    // Rounding could push the difference just below zero, where the root would be NaN.
    const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float phi = Random::Value() * glm::two_pi<float>();
    const glm::vec3 local(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    const Transform& t = GetTransform();
    Particle p;
    p.position = t.Position();
    p.velocity = t.Rotation() * local * m_Speed;
    // Keeps the division by lifetime in ColorOf away from zero.
    p.lifetime = std::max(1e-3f, m_Lifetime);
    p.size = m_Size;
    p.color = m_StartColor;
    p.color.a *= m_StartAlpha;
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const glm::vec3 g(0, -9.81f * m_Gravity, 0);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Comes after the movement above, so particles already out live on once emission has stopped.
    if (!m_playing) return;
    const float before = m_time;
    float after = m_time + dt;
    const float duration = std::max(1e-3f, m_Duration);
    if (m_Emitting) {
        // The fraction left over is kept between frames: at 10 per second and steps of 0.016 s the
        // carry reaches 1.12 on the seventh step, emits one and keeps 0.12.
        m_emitCarry += std::max(0.0f, m_EmissionRate) * dt;
        const int n = int(std::floor(m_emitCarry));
        m_emitCarry -= float(n);
        Emit(n);
        for (const glm::vec2& b : m_Bursts) {
            // Open at the start and closed at the end, so a burst on a frame boundary does not
            // fire in both frames.
            const bool crossed = b.x > before && b.x <= std::min(after, duration);
            if (crossed) Emit(int(b.y));
        }
    }
    if (after >= duration) {
        if (m_Loop) {
            // With a duration of 5, a step from 4.99 to 5.01 wraps to 0.01, and bursts set at or
            // before 0.01 go out in this same step.
            after = std::fmod(after, duration);
            if (m_Emitting)
                for (const glm::vec2& b : m_Bursts)
                    if (b.x <= after) Emit(int(b.y)); // bursts early in the next cycle
        } else {
            m_playing = false;
        }
    }
    m_time = after;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!m_ColorOverLifetime) return p.color;
    const Color over = LifetimeGradient().Evaluate(std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
    // Colour over life multiplies the start colour.
    return {p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a};
}

void ParticleSystem::OnEnable() {
    GetEngine().Service<ParticleWorld>().Add(GetEngine(), this);
    if (m_PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    GetEngine().Service<ParticleWorld>().Remove(this);
    Stop(true);
}

} // namespace wag
