#pragma once
// Whether a tool has come to rest on screen: a drag that starts while it still flies in would take
// it at the wrong depth.
#include "apps/autoplay/SceneView.h"

namespace wag {

class Resting {
public:
    static constexpr double REST_SECONDS = 0.3;
    static constexpr float STILL_PX = 0.5f;

    // `at`: where the tool shows now; true once it has not moved for REST_SECONDS.
    bool Check(const SceneView& view, glm::vec2 at) {
        if (m_since < 0 || glm::distance(at, m_last) > STILL_PX) {
            m_last = at;
            m_since = view.GameTime();
        }
        return view.GameTime() - m_since >= REST_SECONDS;
    }

private:
    glm::vec2 m_last{0};
    double m_since = -1;
};

} // namespace wag
