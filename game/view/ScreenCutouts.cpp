#include "game/view/ScreenCutouts.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace Lumo::Utils {

namespace {
constexpr const char* NAME = "ScreenCutouts";

// A band along the top (y = 1) or bottom (y = 0) edge, `height` pixels tall at any window size: it
// is laid out in pixels (the canvas does not scale).
wag::SceneObject* Band(wag::Engine& e, wag::SceneObject* parent, const char* name, float edge, float height,
                       float width, wag::Color color) {
    wag::SceneObject* o = e.CreateObject(name, parent);
    auto* rect = o->AddComponent<wag::RectTransform>();
    rect->m_AnchorMin = {0.5f, edge};
    rect->m_AnchorMax = {0.5f, edge};
    rect->m_Pivot = {0.5f, edge};
    rect->m_SizeDelta = {width, height};
    auto* image = o->AddComponent<wag::UiImage>();
    image->m_Color = color;
    image->m_RaycastTarget = false;
    return o;
}
} // namespace

void ScreenCutouts::Show(wag::Engine& engine) {
    if (engine.FindByName(NAME, true)) return;
    const wag::ScreenRect safe = wag::Device::SafeArea();
    const float w = float(wag::Device::ScreenWidth()), h = float(wag::Device::ScreenHeight());
    const float top = h - safe.y - safe.height, bottom = safe.y;
    if (top <= 0 && bottom <= 0) return;
    wag::SceneObject* root = engine.CreateObject(NAME);
    engine.KeepAcrossLoads(root);
    auto* canvas = root->AddComponent<wag::Canvas>();
    canvas->m_SortingOrder = SORTING_ORDER;
    canvas->m_ScaleWithScreen = false;
    canvas->m_FitSafeArea = false;
    const wag::Color black(0, 0, 0, 1);
    if (top > 0) {
        // A notch in the middle of the top edge, the status bar either side.
        Band(engine, root, "StatusBar", 1, top * 0.5f, w, black);
        Band(engine, root, "Notch", 1, top, w * 0.4f, black);
    }
    if (bottom > 0) {
        Band(engine, root, "GestureArea", 0, bottom, w, black);
        Band(engine, root, "GestureBar", 0, bottom * 0.15f, w * 0.3f, wag::Color(0.85f, 0.85f, 0.85f, 1))
            ->GetComponent<wag::RectTransform>()
            ->m_AnchoredPosition = {0, bottom * 0.4f};
    }
}

} // namespace Lumo::Utils
