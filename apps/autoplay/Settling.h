#pragma once
// Whether a control has come to rest, as a player waits for it before tapping: it shows on screen,
// takes taps, and has stayed in one place and as opaque for SETTLE_SECONDS (a popup sliding in, a
// panel fading in, both keep it moving).
#include "apps/autoplay/SceneView.h"

namespace wag {

class Settling {
public:
    static constexpr double SETTLE_SECONDS = 0.5;

    // Call each frame with the control waited on; a different one starts the wait again.
    bool Settled(const SceneView& view, SceneObject* object);
    void Reset() { m_object.Reset(); }

private:
    Ref<SceneObject> m_object; // the control waited on, where, how opaque, and since when
    glm::vec2 m_at{0};
    float m_alpha = 0;
    double m_since = 0;
};

} // namespace wag
