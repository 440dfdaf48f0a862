/*
 * Runs tweens in reusable slots, each moving from Waiting through Running and Ended back to Free.
 * Advance steps the tweens of the chosen clocks, and Step counts down the delay, begins the tween,
 * applies its value and finishes it. User callbacks can kill or start tweens at almost every step,
 * so code compares the slot's generation after a callback before going on. m_busy counts nested
 * updates and kills, and Reclaim waits until it is back to zero.
 */
#include "engine/tween/TweenEngine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace wag {
namespace {

// Frame times of 1/60 s add up to just under round durations; this slack lets them land on time.
constexpr double SLACK = 1e-6;

} // namespace

TweenId TweenEngine::Start(TweenDesc desc) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught as well
    // as negative values.
    if (!(desc.duration >= 0.0f) || !std::isfinite(desc.duration)) {
        Log::Error("Tween started with a bad duration (" + std::to_string(desc.duration) + "); using 0");
        desc.duration = 0.0f;
    }
    if (!(desc.delay >= 0.0f) || !std::isfinite(desc.delay)) desc.delay = 0.0f;
    if (desc.loops == 0) desc.loops = 1;
    if (desc.loops < 0) desc.loops = -1;
    // An endless loop of zero length would never end nor move: play it once.
    if (desc.duration == 0.0f) desc.loops = 1;

    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = uint32_t(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.desc = std::move(desc);
    slot.elapsed = 0.0;
    slot.delayLeft = slot.desc.delay;
    slot.state = State::Waiting;
    m_order.push_back(index);
    ++m_activeCount;
    // End raised the generation when the slot was last used, so ids from its earlier tweens do not
    // match this one.
    return TweenId{index, slot.generation};
}

void TweenEngine::Advance(float gameDt, float realDt, bool game, bool real) {
    if (m_busy > 0) {
        Log::Error("TweenEngine update called from inside a tween callback; ignored");
        return;
    }
    // Time never runs backwards (nor as NaN) for a tween.
    if (!(gameDt > 0.0f)) gameDt = 0.0f;
    if (!(realDt > 0.0f)) realDt = 0.0f;
    ++m_busy;
    // Tweens started by callbacks land past `count` and first move on the next update.
    const size_t count = m_order.size();
    // Walks by index because a callback's Start may reallocate m_order. Entries cannot shift
    // meanwhile, since m_busy holds Reclaim back.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = m_order[i];
        const Slot& slot = m_slots[index];
        if (slot.state != State::Waiting && slot.state != State::Running) continue;
        const bool isGame = slot.desc.clock == TweenClock::Game;
        if (isGame ? !game : !real) continue;
        Step(index, slot.generation, isGame ? gameDt : realDt);
    }
    --m_busy;
    Reclaim();
}

void TweenEngine::Step(uint32_t index, uint32_t generation, float dt) {
    Slot& slot = m_slots[index];
    if (!Alive(slot)) {
        End(index);
        return;
    }
    if (slot.state == State::Waiting) {
        slot.delayLeft -= dt;
        if (slot.delayLeft > SLACK) return;
        // The part of the frame beyond the delay counts as running time: 0.010 s left and a step
        // of 0.016 s start the tween 0.006 s in.
        const double carried = std::max(0.0, -double(slot.delayLeft));
        if (!Begin(index) || slot.generation != generation) return;
        slot.elapsed = carried;
    } else {
        slot.elapsed += dt;
    }
    const double total = double(slot.desc.duration) * slot.desc.loops;
    // An endless tween has loops = -1 and so a negative total; the loops > 0 test keeps it from
    // finishing at once.
    const bool finished =
        slot.desc.duration == 0.0f || (slot.desc.loops > 0 && slot.elapsed + SLACK >= total);
    ApplyAt(index, finished);
    // The apply callback may have killed this tween, and a changed generation shows that it has
    // already ended.
    if (finished && slot.generation == generation) Finish(index, generation);
}

bool TweenEngine::Begin(uint32_t index) {
    Slot& slot = m_slots[index];
    const uint32_t generation = slot.generation;
    // Set before onStart, so a completing Kill from inside that callback takes the running path
    // and does not begin the tween a second time.
    slot.state = State::Running;
    slot.delayLeft = 0.0f;
    if (slot.desc.onStart) slot.desc.onStart();
    // A changed generation means onStart ended the tween. Calling End again would queue the slot
    // twice and lower the active count twice.
    if (slot.generation != generation) return false;
    if (!Alive(slot)) {
        End(index);
        return false;
    }
    return true;
}

void TweenEngine::ApplyAt(uint32_t index, bool finished) {
    Slot& slot = m_slots[index];
    if (!slot.desc.apply) return;
    const bool yoyo = slot.desc.loopMode == LoopMode::Yoyo;
    float t;
    if (finished) {
        // A yoyo with an even number of runs ends back where it began.
        t = (yoyo && slot.desc.loops > 0 && slot.desc.loops % 2 == 0) ? 0.0f : 1.0f;
    } else {
        const double duration = slot.desc.duration;
        // The duration is above zero here, as zero-length tweens arrive as finished. With duration
        // 0.5 and elapsed 0.7, iteration is 1 and t is 0.4, or 0.6 for a yoyo.
        const double iteration = std::floor((slot.elapsed + SLACK) / duration);
        t = float(std::clamp((slot.elapsed - iteration * duration) / duration, 0.0, 1.0));
        if (yoyo && std::fmod(iteration, 2.0) == 1.0) t = 1.0f - t;
    }
    // A yoyo flips t before easing, so the way back retraces the same curve in reverse.
    slot.desc.apply(Evaluate(slot.desc.ease, t));
}

void TweenEngine::End(uint32_t index) {
    Slot& slot = m_slots[index];
    slot.state = State::Ended;
    // Makes outstanding ids stale at once, while the description stays in place because one of its
    // callbacks may still be executing.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1; // wrapped: 0 stays the null handle
    m_ended.push_back(index);
    --m_activeCount;
}

void TweenEngine::Finish(uint32_t index, uint32_t generation) {
    Slot& slot = m_slots[index];
    if (slot.generation != generation) return;
    // The final apply may have destroyed the target or the owner: end as quietly as any dead one.
    const bool alive = Alive(slot);
    // Ends before the completion callback, so inside it the tween's own id is already inactive and
    // killing it does nothing.
    End(index);
    // Moved out: the callback may start tweens or kill this one's neighbours.
    auto done = std::move(slot.desc.onComplete);
    if (alive && done) done();
}

bool TweenEngine::Alive(const Slot& slot) const {
    return !slot.desc.alive || slot.desc.alive();
}

TweenEngine::Slot* TweenEngine::Find(TweenId id) {
    if (!id || id.index >= m_slots.size()) return nullptr;
    Slot& slot = m_slots[id.index];
    if (slot.generation != id.generation) return nullptr;
    if (slot.state != State::Waiting && slot.state != State::Running) return nullptr;
    return &slot;
}

const TweenEngine::Slot* TweenEngine::Find(TweenId id) const {
    return const_cast<TweenEngine*>(this)->Find(id);
}

bool TweenEngine::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

bool TweenEngine::Kill(TweenId id, bool complete) {
    Slot* slot = Find(id);
    if (!slot) return false;
    // Keeps the slot from being reclaimed and reused while the callbacks below run.
    ++m_busy;
    if (!complete || !Alive(*slot)) {
        End(id.index);
    } else if (slot->state == State::Running || Begin(id.index)) {
        if (slot->generation == id.generation) {
            ApplyAt(id.index, true);
            Finish(id.index, id.generation);
        }
    }
    --m_busy;
    Reclaim();
    return true;
}

int TweenEngine::KillTarget(int64_t target, bool complete) {
    // Ids are collected first because completion callbacks can change m_order. A match already
    // ended by another's callback makes Kill return false and is not counted.
    std::vector<TweenId> matches;
    for (uint32_t index : m_order) {
        const Slot& slot = m_slots[index];
        if (slot.state != State::Waiting && slot.state != State::Running) continue;
        // Key 0 matches tweens without a target, but is not compared with owners, or it would also
        // end targeted tweens that merely have no owner.
        if (slot.desc.target == target || (target != NO_TWEEN_TARGET && slot.desc.owner == target))
            matches.push_back(TweenId{index, slot.generation});
    }
    ++m_busy;
    int killed = 0;
    for (TweenId id : matches)
        killed += Kill(id, complete) ? 1 : 0;
    --m_busy;
    Reclaim();
    return killed;
}

void TweenEngine::KillAll(bool complete) {
    // Works from a snapshot, so tweens started by completion callbacks during the call survive it.
    std::vector<TweenId> all;
    for (uint32_t index : m_order) {
        const Slot& slot = m_slots[index];
        if (slot.state == State::Waiting || slot.state == State::Running)
            all.push_back(TweenId{index, slot.generation});
    }
    ++m_busy;
    for (TweenId id : all)
        Kill(id, complete);
    --m_busy;
    Reclaim();
}

void TweenEngine::Reclaim() {
    // Inner calls return here; the outermost update or kill does the cleanup for all of them.
    if (m_busy > 0 || m_ended.empty()) return;
    std::erase_if(m_order, [this](uint32_t index) { return m_slots[index].state == State::Ended; });
    for (uint32_t index : m_ended) {
        Slot& slot = m_slots[index];
        // Drops the callbacks and whatever they captured. The generation is left alone, or old ids
        // could match again.
        slot.desc = TweenDesc{};
        slot.state = State::Free;
        m_free.push_back(index);
    }
    m_ended.clear();
}

} // namespace wag
