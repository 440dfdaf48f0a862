#pragma once
// A camera: looks along its object's forward (+Z), +X to the right of the screen, +Y up. Screen
// points are pixels from the top-left of the Screen service's size, so the maths works headless.
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace wag {

enum class CameraClear { Colour, DepthOnly, Nothing };

class Camera : public Component {
public:
    float m_FieldOfView = 60; // degrees, vertical
    float m_Near = 0.3f;
    float m_Far = 1000;
    Color m_ClearColor{0.19f, 0.30f, 0.47f, 1};
    CameraClear m_ClearMode = CameraClear::Colour;
    float m_Depth = 0;                // lower draws first
    int m_CullingMask = -1;           // layer bits (Layers::Bit); -1 sees every layer
    glm::vec4 m_Viewport{0, 0, 1, 1}; // {x, y, width, height}, 0..1, origin bottom-left

    // The enabled camera whose object is tagged "MainCamera", else the first enabled one; null when
    // there is no current engine or no camera.
    static Camera* Main();
    static Camera* MainOf(Engine& engine);
    // Enabled cameras of the engine by m_Depth (ties keep enable order).
    static std::vector<Camera*> AllByDepth(Engine& engine);

    Ray ScreenPointToRay(glm::vec2 px) const;
    // x, y in pixels from the top-left; z = distance along the camera's forward (negative behind).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The inverse: x, y pixels and z the distance along the forward.
    glm::vec3 ScreenToWorldPoint(glm::vec3 pxAndDepth) const;

    bool SeesLayer(int layer) const;
    // The viewport in screen pixels {x, y from the top-left, width, height}.
    glm::vec4 PixelRect() const;
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // What the renderer needs for this camera this frame.
    CameraParams Params() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 ScreenSize() const;
};

} // namespace wag
