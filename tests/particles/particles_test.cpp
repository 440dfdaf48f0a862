// Particle effects on the deterministic clock: 60 frames are exactly one second of game time.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

class Particles : public ::testing::Test {
protected:
    // Reseeds for each test, so the random numbers don't depend on which test ran before.
    Particles() { Random::Seed(7); }
    // The default lifetime of 10 s outlasts the runs that use it, so the particle count there
    // equals the number born.
    ParticleSystem* Make(float rate, float lifetime = 10) {
        auto* ps = m_engine.CreateObject("Fx")->AddComponent<ParticleSystem>();
        ps->m_EmissionRate = rate;
        ps->m_Lifetime = lifetime;
        return ps;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            m_engine.RunFrame();
    }
    Engine m_engine{{.deterministic = true, .headless = true}};
};

TEST_F(Particles, EmitsAtItsRateAndFollowsARateChangedWhilePlaying) {
    ParticleSystem* ps = Make(10);
    Run(60);
    EXPECT_NEAR(double(ps->ParticleCount()), 10, 1);
    ps->SetEmissionRate(30);
    Run(60);
    // One second at 30 joins the 10 already alive. The tolerance of 1 allows for a birth that
    // falls on the edge of the second.
    EXPECT_NEAR(double(ps->ParticleCount()), 40, 1);
    ps->SetEmissionEnabled(false);
    Run(60);
    EXPECT_NEAR(double(ps->ParticleCount()), 40, 1) << "emission off: none born, none died yet";
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(Particles, ParticlesDieAtTheirLifetimeAndStopEndsEmission) {
    ParticleSystem* ps = Make(60, 0.5f);
    Run(120);
    // Steady state: half a second's worth alive.
    EXPECT_NEAR(double(ps->ParticleCount()), 30, 2);
    ps->Stop();
    // A lifetime of 0.5 s is 30 frames; one more makes sure the youngest particle has died too.
    Run(31);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(Particles, BurstsFireAtTheirTimeOncePerCycle) {
    ParticleSystem* ps = Make(0);
    ps->m_Duration = 1;
    ps->m_Bursts = {{0, 20}, {0.5f, 5}};
    // The bursts were set after the component was added, so the effect is restarted to run its
    // cycle from 0 with them.
    ps->Stop(true);
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 20u) << "a burst at 0 goes out on Play";
    // 29 frames are 0.483 s, just short of the burst at 0.5; two more reach 0.517 s and add its 5.
    Run(29);
    EXPECT_EQ(ps->ParticleCount(), 20u);
    Run(2);
    EXPECT_EQ(ps->ParticleCount(), 25u);
    Run(30); // past one second: the next cycle's burst at 0
    EXPECT_EQ(ps->ParticleCount(), 45u);
    ps->m_Loop = false;
    Run(120);
    EXPECT_EQ(ps->ParticleCount(), 50u) << "the last cycle's half-way burst, then no more";
}

TEST_F(Particles, ColourOverLifetimeCanBeSwitchedOnAtRunTime) {
    ParticleSystem* ps = Make(0, 1);
    ps->m_StartColor = {1, 1, 1, 1};
    ps->m_StartAlpha = 0.8f;
    ps->Emit(1);
    Run(30); // half-way through its life
    const Particle& p = ps->Particles().front();
    EXPECT_FLOAT_EQ(ps->ColorOf(p).a, 0.8f);
    ps->SetColorOverLifetime(true, {{0.2f, 0.43f, 0.2f, 1}, {0.2f, 0.43f, 0.2f, 0}});
    const Color c = ps->ColorOf(p);
    EXPECT_NEAR(c.g, 0.43f, 1e-5f);
    // The start alpha scales the gradient's: half-way from 1 to 0 is 0.5, giving 0.4. Green is the
    // same at both ends, so age doesn't alter it.
    EXPECT_NEAR(c.a, 0.8f * 0.5f, 0.02f);
}

TEST_F(Particles, SameSeedSameParticles) {
    auto positions = [&] {
        // Seeding inside the lambda puts both runs at the same point of the random sequence; the
        // fixture's seed alone would serve only the first.
        Random::Seed(3);
        Engine e({.deterministic = true, .headless = true});
        auto* ps = e.CreateObject("Fx")->AddComponent<ParticleSystem>();
        ps->m_Gravity = 1;
        for (int i = 0; i < 30; ++i)
            e.RunFrame();
        std::vector<glm::vec3> out;
        for (const Particle& p : ps->Particles())
            out.push_back(p.position);
        return out;
    };
    const auto a = positions();
    // Two empty lists would compare equal and prove nothing.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, positions());
}

} // namespace
} // namespace wag
