#pragma once
// The engine's tween service: advances every tween once per frame after the frame hooks, game
// tweens on the scaled game delta and real-time tweens on the real delta.
//
// Tweens made through Tweens.h wait in a queue until the system's update (or until something asks
// for their id), so the calls chained after creating one still set it up before it starts.
#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenEngine.h"

#include <memory>
#include <vector>

namespace wag {

class TweenSystem : public EngineSystem {
public:
    int FrameOrder() const override { return SystemOrder::TWEENS; }
    struct Queued {
        TweenDesc desc;
        TweenId id;
        bool started = false; // handed to the runner, or dropped unstarted (then id stays null)
    };

    TweenEngine& Runner() { return m_tweens; }
    std::shared_ptr<Queued> Queue(TweenDesc desc);
    // Hands queued tweens to the runner, in the order they were made.
    void StartQueued();
    // Hands over just this one (to complete it at once), leaving the others' set-up open.
    void StartNow(Queued& queued);
    void OnLateFrame(Engine& engine) override;

private:
    TweenEngine m_tweens;
    std::vector<std::shared_ptr<Queued>> m_queued;
};

} // namespace wag
