#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"

namespace wag {

std::shared_ptr<TweenSystem::Queued> TweenSystem::Queue(TweenDesc desc) {
    auto q = std::make_shared<Queued>();
    q->desc = std::move(desc);
    m_queued.push_back(q);
    return q;
}

void TweenSystem::StartQueued() {
    // Starting runs no callbacks, but take the list first anyway so the loop owns what it walks.
    std::vector<std::shared_ptr<Queued>> batch;
    batch.swap(m_queued);
    for (auto& q : batch)
        StartNow(*q); // skips those dropped or completed before they began
}

void TweenSystem::StartNow(Queued& q) {
    if (q.started) return;
    q.id = m_tweens.Start(std::move(q.desc));
    q.started = true;
    q.desc = {};
}

void TweenSystem::OnLateFrame(Engine& engine) {
    StartQueued();
    const Clock& clock = engine.GetClock();
    m_tweens.Update(float(clock.gameDelta), float(clock.realDelta));
}

} // namespace wag
