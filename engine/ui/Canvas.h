#pragma once
// The root of a piece of UI. Layout works in design units: the scaler maps a 640 x 1136 reference
// screen onto the real one, matching its width, its height or a blend (0 = width, 1 = height), so
// one design unit is `ScaleFactor()` screen pixels. Canvases draw after every camera, lowest sorting
// order first; touches go to the highest first.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

#include <glm/glm.hpp>

namespace wag {

enum class CanvasRenderMode { Overlay, Camera, World };

class Canvas : public Component {
public:
    int m_SortingOrder = 0;
    CanvasRenderMode m_RenderMode = CanvasRenderMode::Overlay;
    // Screen-space-camera mode only remembers its camera: the UI is drawn after every camera anyway.
    Ref<Camera> m_Camera;
    glm::vec2 m_ReferenceResolution{640, 1136};
    float m_MatchWidthOrHeight = 0;
    // Off: one design unit is one pixel.
    bool m_ScaleWithScreen = true;
    // A root canvas lays out inside the screen's safe area (clear of a notch or a gesture bar); off
    // for what must cover the whole glass, such as a fade.
    bool m_FitSafeArea = true;

    float ScaleFactor() const;
    static float ScaleFactorFor(glm::vec2 screenPx, glm::vec2 reference, float match);
    // Size of the whole screen in design units.
    glm::vec2 DesignSize() const;
    // The rectangle a root canvas lays out in, in screen pixels {x, y, width, height} from the
    // top-left corner: the safe area, or the whole screen.
    glm::vec4 LayoutRectPx() const;
    // True when no canvas sits above this one: a root canvas lays out against the screen.
    bool IsRoot() const;
    void SetCamera(Camera* camera) {
        m_RenderMode = CanvasRenderMode::Camera;
        m_Camera = camera;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace wag
