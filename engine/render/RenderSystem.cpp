#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/Renderer.h"

namespace wag {

void RenderSystem::AddPass(Engine& engine, CameraPass* pass) {
    RenderRegistry::Add(engine.Service<RenderRegistry>().passes, pass);
}

void RenderSystem::RemovePass(Engine& engine, CameraPass* pass) {
    RenderRegistry::Remove(engine.Service<RenderRegistry>().passes, pass);
}

void RenderSystem::OnRender(Engine& engine) {
    Renderer* renderer = engine.Service<Screen>().renderer;
    if (!renderer) return;
    auto& registry = engine.Service<RenderRegistry>();
    // Recorded and drawn at the end, knowing the whole frame: what did not change is not drawn again.
    renderer->BeginFrame();
    const std::vector<Camera*> cameras = Camera::AllByDepth(engine);
    // With no camera nothing would clear the frame: show black instead of last frame's leftovers.
    if (cameras.empty()) renderer->Clear(Color::Black());

    m_lights.clear();
    for (Light* l : registry.lights)
        m_lights.push_back(l->Params());
    m_lastItems = 0;
    // Copies: a pass or a drawable may enable or disable others while drawing.
    const std::vector<WorldDrawable*> drawables = registry.drawables;
    const std::vector<CameraPass*> passes = registry.passes;
    for (Camera* camera : cameras) {
        m_items.clear();
        for (WorldDrawable* d : drawables)
            if (camera->SeesLayer(d->DrawableObject().Layer())) d->CollectDraws(m_items);
        const CameraParams params = camera->Params();
        ChooseDetail(params, renderer->TargetSize(), m_items);
        renderer->DrawWorld(params, m_lights, m_items);
        m_lastItems += m_items.size();
        for (CameraPass* p : passes)
            p->DrawForCamera(*renderer, *camera, params);
    }
    for (CameraPass* p : passes)
        p->DrawOverlay(*renderer);
    renderer->EndFrame();
}

} // namespace wag
