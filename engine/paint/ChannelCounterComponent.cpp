/*
 * Finds the surface behind a paintable and adds up the counts of several such components into one
 * share. Enabling and disabling enters and removes the component in the engine's PaintWorld, which
 * is where Sum gets its list when the caller passes none.
 */
#include "engine/paint/ChannelCounterComponent.h"

#include "engine/core/Engine.h"
#include "engine/paint/PaintWorld.h"

namespace wag {

PaintableMesh* ChannelCounterComponent::Paintable() const {
    if (PaintableMesh* p = m_Paintable.Get()) return p;
    return GetComponent<PaintableMesh>();
}

const ChannelCounter* ChannelCounterComponent::Counts() const {
    PaintableMesh* p = Paintable();
    // This points at the surface's own live counter, not a copy, so it follows later painting and
    // must not be kept beyond the surface.
    return p && p->Surface() ? &p->Surface()->Counter() : nullptr;
}

ChannelCounter ChannelCounterComponent::Sum(Engine& engine,
                                            std::span<ChannelCounterComponent* const> counters) {
    // Only a list of length zero falls back to the registered counters; a list of nothing but
    // nulls sums to zero texels.
    if (counters.empty()) counters = engine.Service<PaintWorld>().Counters();
    ChannelCounter total;
    for (ChannelCounterComponent* c : counters)
        if (const ChannelCounter* counts = c ? c->Counts() : nullptr) total += *counts;
    return total;
}

float ChannelCounterComponent::Ratio(Engine& engine, std::span<ChannelCounterComponent* const> counters,
                                     int channel, bool inverse) {
    return Sum(engine, counters).Ratio(channel, inverse);
}

void ChannelCounterComponent::OnEnable() {
    GetEngine().Service<PaintWorld>().Add(this);
}
void ChannelCounterComponent::OnDisable() {
    GetEngine().Service<PaintWorld>().Remove(this);
}

} // namespace wag
