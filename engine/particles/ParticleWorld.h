#pragma once
// Runs every enabled particle system: simulation in OnLateFrame on game time, drawing as
// camera-facing quads in each camera's pass. Made on first use by the first particle system.
#include "engine/core/EngineSystem.h"
#include "engine/render/RenderRegistry.h"

#include <memory>
#include <vector>

namespace wag {

class ParticleSystem;
class Sprite;

class ParticleWorld final : public EngineSystem, public CameraPass {
public:
    int FrameOrder() const override { return SystemOrder::PARTICLES; }
    void Add(Engine& engine, ParticleSystem* system);
    void Remove(ParticleSystem* system);
    const std::vector<ParticleSystem*>& Systems() const { return m_systems; }

    void OnLateFrame(Engine& engine) override;
    void DrawForCamera(Renderer& renderer, const Camera& camera, const CameraParams& params) override;

private:
    std::vector<ParticleSystem*> m_systems;
    Engine* m_engine = nullptr;
    std::shared_ptr<Sprite> m_dot;
    std::vector<Billboard> m_billboards;
};

} // namespace wag
