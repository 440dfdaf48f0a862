#pragma once
// Keeps the engine's canvases and draws them after every camera (as the render system's overlay
// pass, so the order of systems cannot put the UI under the world), lowest sorting order first (ties
// in the order they were switched on), each element in tree order. Headless there is nothing to draw,
// but layout, touch routing and the scenario locator ("tap @Start" at the centre of the element
// named Start) work the same.
#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace wag {

class Canvas;

class UiSystem final : public EngineSystem, public CameraPass {
public:
    int FrameOrder() const override { return SystemOrder::UI; }
    // The engine's UI system, installed (with its event system and locator) on first use.
    static UiSystem& Of(Engine& engine);

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Root canvases that are active and enabled, in drawing order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // Every quad of one canvas, in drawing order (uploads textures: needs GL for images and text).
    void CollectQuads(Canvas& canvas, std::vector<UiQuad>& out);
    // The screen centre of the element, if it is drawn on a canvas.
    std::optional<glm::vec2> Locate(const SceneObject& object) const;

    // Draws every canvas now; the render system calls this after its cameras.
    void Draw(Engine& engine);
    void DrawForCamera(Renderer&, const Camera&, const CameraParams&) override {}
    void DrawOverlay(Renderer&) override;

private:
    Engine* m_engine = nullptr;
    std::vector<Canvas*> m_canvases; // enable order
    std::vector<UiQuad> m_quads;
};

} // namespace wag
