/*
 * Keeps the list of enabled animated components and advances them in list order. During a pass the
 * list can only grow; Compact removes entries afterwards, so indexes stay valid while Animate
 * runs.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimatedComponent.h"

#include <algorithm>

namespace wag {

void AnimationSystem::Add(AnimatedComponent& component) {
    // A component disabled and enabled again before Compact still has its entry and must not get a
    // second.
    if (component.m_listed) return;
    component.m_listed = true;
    m_items.emplace_back(&component);
}

void AnimationSystem::OnAnimate(Engine& engine) {
    const Clock& clock = engine.GetClock();
    // Components enabled during this pass start next frame.
    const size_t count = m_items.size();
    for (size_t i = 0; i < count; ++i) {
        AnimatedComponent* c = m_items[i].Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        c->Animate(c->m_UnscaledTime ? clock.realDelta : clock.gameDelta);
    }
    Compact();
}

void AnimationSystem::Compact() {
    std::erase_if(m_items, [](const Ref<AnimatedComponent>& r) {
        AnimatedComponent* c = r.Get();
        if (c && c->IsActiveAndEnabled()) return false;
        // Clearing the flag lets the next OnEnable list it again.
        if (c) c->m_listed = false;
        return true;
    });
}

} // namespace wag
