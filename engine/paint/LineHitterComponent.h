#pragma once
// The painting line as a scene component (registered as "LineHitter"): while enabled, each frame it
// paints with m_Sphere's brush where the segment from m_PointA to m_PointB first meets a paintable.
// The sphere's own switch does not matter here: it only lends its brush.
#include "engine/core/Component.h"
#include "engine/paint/PaintSphereComponent.h"

#include <optional>

namespace wag {

class LineHitterComponent : public Component {
public:
    Ref<SceneObject> m_PointA;
    Ref<SceneObject> m_PointB;
    Ref<PaintSphereComponent> m_Sphere;

    void SetPoints(SceneObject* a, SceneObject* b) {
        m_PointA = a;
        m_PointB = b;
    }
    // The segment in world space; none while either point is missing.
    std::optional<LineHitter> Line() const;
    // Whether the last frame's line met a paintable.
    bool LastHit() const { return m_lastHit; }
    void SetLastHit(bool hit) { m_lastHit = hit; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_lastHit = false;
};

} // namespace wag
