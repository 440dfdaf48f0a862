/*
 * Collects the quads of the drawable canvases each time the overlay is drawn and hands them to the
 * renderer as one batch. CanvasesInDrawOrder decides which canvases count and in what order;
 * drawing, Locate and the event system's raycast all rely on it, so they agree on what is on
 * screen. Each of them flattens a canvas afresh through BuildUiTree, so no element list is kept
 * between frames.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace wag {

UiSystem& UiSystem::Of(Engine& engine) {
    UiSystem& ui = engine.Service<UiSystem>();
    if (!ui.m_engine) {
        // Must come before the installs below, because UiEventSystem::Of calls this function again
        // and has to find it already set up.
        ui.m_engine = &engine;
        // First in line: a UI element is drawn over the world, and a camera would place it by its
        // transform's origin, which the UI does not use.
        auto& locators = engine.Service<Screen>().locators;
        locators.insert(locators.begin(), [&ui](const SceneObject& o) { return ui.Locate(o); });
        UiEventSystem::Of(engine);
        engine.Service<RenderSystem>();
        RenderSystem::AddPass(engine, &ui);
    }
    return ui;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice keeps its first place, which decides ties in sorting order.
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end())
        m_canvases.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), canvas), m_canvases.end());
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : m_canvases)
        // World-space canvases need a camera's projection: not drawn or touched yet.
        if (c->IsActiveAndEnabled() && c->IsRoot() && c->m_RenderMode != CanvasRenderMode::World)
            out.push_back(c);
    // The sort has to be stable to keep ties in list order: A, B, C with orders 1, 0, 0 come out
    // as B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->m_SortingOrder < b->m_SortingOrder; });
    return out;
}

// Appends to out without clearing it, so Draw can gather several canvases into one list.
void UiSystem::CollectQuads(Canvas& canvas, std::vector<UiQuad>& out) {
    std::vector<UiNode> nodes;
    BuildUiTree(canvas, nodes);
    for (const UiNode& n : nodes)
        for (const auto& c : n.object->Components())
            if (auto* g = UiGraphic::Of(*c)) g->AppendQuads(n, out);
}

std::optional<glm::vec2> UiSystem::Locate(const SceneObject& object) const {
    for (Canvas* c : CanvasesInDrawOrder()) {
        std::vector<UiNode> nodes;
        BuildUiTree(*c, nodes);
        for (const UiNode& n : nodes)
            if (n.object == &object) {
                const glm::vec4& r = n.frame.rect;
                // The centre is taken in local coordinates and then converted, so it follows the
                // element's frame.
                return n.frame.ToScreen({(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f});
            }
    }
    return std::nullopt;
}

void UiSystem::DrawOverlay(Renderer&) {
    if (m_engine) Draw(*m_engine);
}

void UiSystem::Draw(Engine& engine) {
    Screen& screen = engine.Service<Screen>();
    // Without a renderer it stops before collecting, as collecting may upload textures.
    if (!screen.renderer) return;
    m_quads.clear();
    for (Canvas* c : CanvasesInDrawOrder())
        CollectQuads(*c, m_quads);
    if (!m_quads.empty()) screen.renderer->DrawUi(screen.sizePx, m_quads);
}

} // namespace wag
