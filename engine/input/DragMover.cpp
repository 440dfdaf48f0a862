#include "engine/input/DragMover.h"

#include "engine/input/Input.h"

namespace wag {

void DragMover::OnFrame() {
    const DragProjection& proj = GetEngine().Service<DragProjection>();
    if (!proj.worldToScreen || !proj.screenToWorld) return;
    InputSystem& input = GetEngine().Service<InputSystem>();
    if (!input.PointerHeld()) {
        m_dragging = false;
        return;
    }
    const glm::vec2 finger = input.PointerPosition();
    Transform& t = GetTransform();
    // A grab starts on the press, or on the first held frame after being switched on mid-touch.
    if (!m_dragging) {
        const auto screen = proj.worldToScreen(t.Position());
        if (!screen) return;
        const auto grabbed = proj.screenToWorld({finger, screen->z});
        if (!grabbed) return;
        m_depth = screen->z;
        m_offset = t.Position() - *grabbed;
        m_dragging = true;
        return;
    }
    if (const auto p = proj.screenToWorld({finger, m_depth})) t.SetPosition(*p + m_offset);
}

} // namespace wag
