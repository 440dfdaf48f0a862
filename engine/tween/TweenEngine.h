#pragma once
// Owns and advances tweens. The frame calls Update (or UpdateGame / UpdateReal) once per frame;
// callbacks run inside it in the order the tweens were started. Callbacks may start, kill or
// complete any tween, including their own: updates walk the tweens that existed when the update
// began, and a tween's storage is reclaimed only after the outermost update or kill returns.
#include "engine/tween/TweenDesc.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace wag {

class TweenEngine {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Registers a tween; it first moves on the next update of its clock. Nothing is applied yet.
    TweenId Start(TweenDesc desc);

    void UpdateGame(float dt) { Advance(dt, 0.0f, true, false); }
    void UpdateReal(float dt) { Advance(0.0f, dt, false, true); }
    // Both clocks in one pass.
    void Update(float gameDt, float realDt) { Advance(gameDt, realDt, true, true); }

    bool IsActive(TweenId id) const;
    // Ends a tween. With complete, a living target first gets the end value and the completion
    // runs (a tween still in its delay starts first, so it reads its start values). Returns
    // whether the tween was active.
    bool Kill(TweenId id, bool complete = false);
    bool Complete(TweenId id) { return Kill(id, true); }
    // Ends every active tween with this target or owner key; returns how many.
    int KillTarget(int64_t target, bool complete = false);
    void KillAll(bool complete = false);

    size_t ActiveCount() const { return m_activeCount; }

private:
    enum class State : uint8_t { Free, Waiting, Running, Ended };
    struct Slot {
        TweenDesc desc;
        double elapsed = 0.0;   // seconds since the delay ended
        float delayLeft = 0.0f; // seconds until start
        uint32_t generation = 1;
        State state = State::Free;
    };

    void Advance(float gameDt, float realDt, bool game, bool real);
    void Step(uint32_t index, uint32_t generation, float dt);
    // Starts a waiting tween (onStart); false if its target died meanwhile.
    bool Begin(uint32_t index);
    // Applies the tween's value for its current elapsed time.
    void ApplyAt(uint32_t index, bool finished);
    // Marks the slot ended, makes its id null and queues it for reuse.
    void End(uint32_t index);
    void Finish(uint32_t index, uint32_t generation);
    bool Alive(const Slot& slot) const;
    Slot* Find(TweenId id);
    const Slot* Find(TweenId id) const;
    void Reclaim();

    // Stable addresses: a callback may start tweens while another's callback runs.
    std::deque<Slot> m_slots;
    std::vector<uint32_t> m_order; // active slot indices, in start order (ended ones pruned later)
    std::vector<uint32_t> m_free;  // reusable slots
    std::vector<uint32_t> m_ended; // ended, not reclaimed yet
    size_t m_activeCount = 0;
    int m_busy = 0; // nesting depth of updates and kills
};

} // namespace wag
