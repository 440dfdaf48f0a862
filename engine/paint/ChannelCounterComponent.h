#pragma once
// The per-channel texel counts of one paintable, as a scene component (registered as
// "PaintChannelCounter"). Shares of a colour channel are read over a list of these, or over every one
// in the scene.
#include "engine/core/Component.h"
#include "engine/paint/PaintableMesh.h"

#include <span>

namespace wag {

class ChannelCounterComponent : public Component {
public:
    Ref<PaintableMesh> m_Paintable; // none: the one on the same object

    PaintableMesh* Paintable() const;
    // Null while the paintable has no surface.
    const ChannelCounter* Counts() const;

    // Adds up the counters (null entries skipped); an empty list takes every enabled one in the engine.
    static ChannelCounter Sum(Engine& engine, std::span<ChannelCounterComponent* const> counters);
    // Share (0..1) of texels with `channel` set (0 red .. 3 alpha; others count none set), or not set
    // with `inverse`, over the counters as Sum takes them; 0 when nothing is counted.
    static float Ratio(Engine& engine, std::span<ChannelCounterComponent* const> counters, int channel,
                       bool inverse);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace wag
