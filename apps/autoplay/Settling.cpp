/*
 * Times how long one control has kept its place and opacity, restarting on any change.
 */
#include "apps/autoplay/Settling.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace wag {

bool Settling::Settled(const SceneView& view, SceneObject* object) {
    const auto at = object ? view.OnScreen(*object) : std::nullopt;
    if (!at) return false;
    if (const auto* control = object->GetComponent<Selectable>(); control && !control->IsInteractable())
        return false;
    const float alpha = CanvasGroup::AlphaAt(*object);
    const double now = view.RealTime();
    // m_at moves only on a restart, so slow drift adds up: at 0.5 pixels a frame, the fifth frame
    // (2.5) restarts the wait.
    if (m_object.Get() != object || glm::distance(*at, m_at) > 2 || alpha != m_alpha || alpha <= 0) {
        m_object = object;
        m_at = *at;
        m_alpha = alpha;
        m_since = now;
        return false;
    }
    return now - m_since >= SETTLE_SECONDS;
}

} // namespace wag
