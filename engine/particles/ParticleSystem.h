#pragma once
// A particle effect: particles leave the object's position along its forward (+Z) inside a cone,
// at a rate per second and in bursts, fall with gravity, change colour over their life when that is
// switched on, and are drawn as camera-facing quads. Simulated on game time (ParticleWorld);
// random draws come from the engine's seeded Random, so runs replay.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace wag {

// Colour over a particle's life, from `start` (born) to `end` (dies), straight RGBA.
struct ParticleGradient {
    Color start = Color::White();
    Color end = Color::White();
    static ParticleGradient Constant(const Color& c) { return {c, c}; }
    Color Evaluate(float t) const { return Lerp(start, end, t); }
};

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color = Color::White();
};

class ParticleSystem : public Component {
public:
    float m_Duration = 5; // seconds of one emission cycle
    bool m_Loop = true;   // cycles again after m_Duration; otherwise emission ends there
    bool m_PlayOnEnable = true;
    float m_EmissionRate = 10; // particles per second
    bool m_Emitting = true;    // emission on/off (particles alive keep going)
    // Bursts as [time in the cycle, count] pairs.
    std::vector<glm::vec2> m_Bursts;
    float m_Lifetime = 1;
    float m_Speed = 2;
    float m_Size = 0.1f;
    float m_SpreadAngle = 25; // full cone angle, degrees
    Color m_StartColor = Color::White();
    float m_StartAlpha = 1; // multiplies the start colour's alpha
    float m_Gravity = 0;    // times 9.81 m/s^2 downwards
    int m_MaxParticles = 1000;
    bool m_ColorOverLifetime = false;
    Color m_LifetimeStartColor = Color::White();
    Color m_LifetimeEndColor = Color::White();
    bool m_Additive = false;
    AssetRef<Sprite> m_Texture; // none: soft round dots

    void Play();
    // Ends emission; with `clear`, particles alive vanish too.
    void Stop(bool clear = false);
    // Playing until emission ended and the last particle died.
    bool IsPlaying() const { return m_playing || !m_particles.empty(); }
    bool IsEmitting() const { return m_playing && m_Emitting; }
    void Emit(int count);
    void Clear() { m_particles.clear(); }

    float EmissionRate() const { return m_EmissionRate; }
    void SetEmissionRate(float rate) { m_EmissionRate = rate; }
    void SetEmissionEnabled(bool on) { m_Emitting = on; }
    bool EmissionEnabled() const { return m_Emitting; }
    void SetColorOverLifetime(bool enabled, const ParticleGradient& gradient);
    void SetColorOverLifetime(bool enabled) { m_ColorOverLifetime = enabled; }
    ParticleGradient LifetimeGradient() const { return {m_LifetimeStartColor, m_LifetimeEndColor}; }

    const std::vector<Particle>& Particles() const { return m_particles; }
    size_t ParticleCount() const { return m_particles.size(); }
    // Seconds into the current cycle.
    float CycleTime() const { return m_time; }

    // Advances by `dt` game seconds (ParticleWorld calls it once per frame).
    void Simulate(float dt);
    // This frame's particles with their colours over life applied.
    Color ColorOf(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_emitCarry = 0;
};

} // namespace wag
