#pragma once
// Draws the frame (frame step 4) into the Screen service's renderer: every enabled camera in
// m_Depth order with the enabled lights and the drawables on layers it sees, then each camera
// pass (particles, UI) and the overlays, recorded between the renderer's BeginFrame and EndFrame
// so that it draws anew only what changed. Does nothing when there is no renderer (headless).
// Installed by the app, or on first use: engine.Service<RenderSystem>().
#include "engine/core/EngineSystem.h"
#include "engine/render/RenderRegistry.h"

namespace wag {

class RenderSystem final : public EngineSystem {
public:
    int FrameOrder() const override { return SystemOrder::RENDER; }
    void OnRender(Engine& engine) override;

    static void AddPass(Engine& engine, CameraPass* pass);
    static void RemovePass(Engine& engine, CameraPass* pass);

    // World items drawn in the last frame, over all cameras.
    size_t LastItemCount() const { return m_lastItems; }

private:
    std::vector<DrawItem> m_items;
    std::vector<LightParams> m_lights;
    size_t m_lastItems = 0;
};

} // namespace wag
