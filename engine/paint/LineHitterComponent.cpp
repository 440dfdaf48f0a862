/*
 * Reads the world positions of the two end objects afresh on each Line() call, so the segment
 * follows them as they move, and registers with the engine's PaintWorld while enabled.
 */
#include "engine/paint/LineHitterComponent.h"

#include "engine/core/Engine.h"
#include "engine/paint/PaintWorld.h"

namespace wag {

std::optional<LineHitter> LineHitterComponent::Line() const {
    SceneObject* a = m_PointA.Get();
    SceneObject* b = m_PointB.Get();
    if (!a || !b) return std::nullopt;
    return LineHitter{a->GetTransform().Position(), b->GetTransform().Position()};
}

void LineHitterComponent::OnEnable() {
    GetEngine().Service<PaintWorld>().Add(this);
}
void LineHitterComponent::OnDisable() {
    GetEngine().Service<PaintWorld>().Remove(this);
}

} // namespace wag
