#pragma once
// What a component under a UI element hears from the pointer. A component that also derives from
// PointerHandler says which kinds it takes; each kind goes to the first taker found from the touched
// element up through its parents.
#include "engine/core/Entity.h"

#include <glm/glm.hpp>

namespace wag {

class SceneObject;

struct PointerEvent {
    glm::vec2 position{0};      // screen pixels, top-left origin
    glm::vec2 pressPosition{0}; // where the press started
    glm::vec2 delta{0};         // since the previous pointer event
    Ref<SceneObject> pressed;   // the raycast target under the press
};

enum PointerKinds : unsigned {
    POINTER_PRESS = 1, // down and up
    POINTER_CLICK = 2, // released on the same taker without passing the drag threshold
    POINTER_DRAG = 4,  // begin, move, end once the threshold is passed
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual unsigned PointerKinds() const = 0;
    // Sliders follow the finger at once instead of waiting for the drag threshold.
    virtual bool DragsWithoutThreshold() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

} // namespace wag
