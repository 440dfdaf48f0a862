#pragma once
// The touch-drag mover: while enabled and the pointer is held, its object follows the finger at
// the depth it had from the main camera when the finger went down, keeping the offset between the
// finger and the object from that moment. Switched on and off with the component's enabled flag.
//
// Input comes before rendering, so the mover cannot ask a camera itself: it reads the engine's
// DragProjection service, which the render module fills with the main camera's mapping when the
// engine's first camera is switched on. Each engine has its own; tests may set a plain one.
#include "engine/core/Component.h"

#include <functional>
#include <optional>

namespace wag {

struct DragProjection {
    // World point to {x px, y px from the top-left, depth along the camera's forward}; none
    // without a camera.
    std::function<std::optional<glm::vec3>(glm::vec3 world)> worldToScreen;
    // {x px, y px, depth} back to a world point; none without a camera.
    std::function<std::optional<glm::vec3>(glm::vec3 pxAndDepth)> screenToWorld;
};

class DragMover : public Component {
public:
    bool IsDragging() const { return m_dragging; }

protected:
    void OnDisable() override { m_dragging = false; }
    void OnFrame() override;

private:
    bool m_dragging = false;
    float m_depth = 0;
    glm::vec3 m_offset{0}; // object minus the finger's world point, at the grab
};

} // namespace wag
