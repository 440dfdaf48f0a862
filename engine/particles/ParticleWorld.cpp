/*
 * Steps the registered particle systems once per frame and turns their particles into billboards
 * for each camera that sees them. Simulation and drawing are separate, so several cameras show the
 * same state.
 */
#include "engine/particles/ParticleWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace wag {

namespace {

// White, fading out towards the rim: the look of a particle with no texture.
Image SoftDot(int size) {
    Image img(size, size);
    const float r = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance is measured from pixel centres and divided by the radius. At size 32, pixel
            // (16, 16) gives d of about 0.044 and an alpha of 233, while the corners lie beyond 1
            // and clamp to 0.
            const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r) / r;
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            img.Set(x, y, {255, 255, 255, uint8_t(std::lround(a * a * 255))});
        }
    return img;
}

} // namespace

void ParticleWorld::Add(Engine& engine, ParticleSystem* system) {
    // The draw pass is added only with the first system; m_engine stays set after removals, so it
    // is not added twice.
    if (!m_engine) {
        m_engine = &engine;
        RenderSystem::AddPass(engine, this);
    }
    RenderRegistry::Add(m_systems, system);
}

void ParticleWorld::Remove(ParticleSystem* system) {
    RenderRegistry::Remove(m_systems, system);
}

void ParticleWorld::OnLateFrame(Engine& engine) {
    const float dt = float(engine.GetClock().gameDelta);
    // Loops over a copy, so a change to m_systems during the loop cannot invalidate the iteration.
    const std::vector<ParticleSystem*> systems = m_systems;
    for (ParticleSystem* s : systems)
        s->Simulate(dt);
}

void ParticleWorld::DrawForCamera(Renderer& renderer, const Camera& camera, const CameraParams& params) {
    for (ParticleSystem* s : m_systems) {
        if (s->Particles().empty() || !camera.SeesLayer(s->Object().Layer())) continue;
        // One buffer serves all systems and cameras, as clearing keeps its memory for the next
        // batch.
        m_billboards.clear();
        for (const Particle& p : s->Particles()) {
            Billboard b;
            b.position = p.position;
            b.size = glm::vec2(p.size);
            b.color = s->ColorOf(p);
            m_billboards.push_back(b);
        }
        std::shared_ptr<Sprite> tex = s->m_Texture.Get();
        if (!tex) {
            // Built on first need, then shared by every system without a texture.
            if (!m_dot) m_dot = std::make_shared<Sprite>(SoftDot(32));
            tex = m_dot;
        }
        renderer.DrawBillboards(params, tex->GpuTexture(), m_billboards,
                                s->m_Additive ? BlendMode::Additive : BlendMode::Alpha);
    }
}

} // namespace wag
