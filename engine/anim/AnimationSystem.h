#pragma once
// Evaluates every enabled and active clip player and state machine once a frame, at the end of
// frame step 3 (after the tweens), in the order they were enabled.
#include "engine/core/Engine.h"

#include <vector>

namespace wag {

class AnimatedComponent;

class AnimationSystem final : public EngineSystem {
public:
    int FrameOrder() const override { return SystemOrder::ANIMATION; }
    // The engine's animation system, added to its frame on first use.
    static AnimationSystem& Install(Engine& engine) { return engine.Service<AnimationSystem>(); }

    // Called by a component when it is enabled; it drops off the list once disabled or destroyed.
    void Add(AnimatedComponent& component);
    // Components on the list (some may be waiting to drop off).
    size_t ListedCount() const { return m_items.size(); }

    void OnAnimate(Engine& engine) override;

private:
    void Compact();

    std::vector<Ref<AnimatedComponent>> m_items;
};

// Registers ClipPlayer and StateMachine with their fields and operations, the wrap names, and the
// loaders for AssetRef<AnimationClip> and AssetRef<AnimController>. Call once at boot.
void RegisterAnimationComponents();

} // namespace wag
