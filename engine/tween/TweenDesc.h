#pragma once
// What a tween is: timing, curve, clock and the callbacks that connect it to a value. The engine
// knows no objects; typed helpers (ValueTweens.h, and the component layer above) fill in the
// callbacks from a getter and a setter.
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace wag {

// Weak handle to a running tween; null (IsActive false) once the tween has ended in any way.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a tween
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenId&) const = default;
};

enum class TweenClock : uint8_t {
    Game, // scaled game time: stops while the game is paused
    Real, // unscaled: screen transitions, spinners
};

enum class LoopMode : uint8_t {
    Restart, // every iteration runs 0 -> 1
    Yoyo,    // odd iterations run back 1 -> 0
};

// No target: the tween is reached only by its id.
inline constexpr int64_t NO_TWEEN_TARGET = 0;

struct TweenDesc {
    float duration = 0.0f; // seconds per iteration; 0 jumps to the end on the first update
    float delay = 0.0f;    // seconds on the tween's clock before it starts
    Ease ease = DEFAULT_EASE;
    TweenClock clock = TweenClock::Game;
    int loops = 1; // iterations; -1 runs until killed
    LoopMode loopMode = LoopMode::Restart;
    // Keys for KillTarget: usually the object whose value this tween drives, and the object of the
    // component it works for (the one its callbacks belong to).
    int64_t target = NO_TWEEN_TARGET;
    int64_t owner = NO_TWEEN_TARGET;

    // Called once when the delay is over, right before the first apply: read start values here, so
    // a tween created early picks up the value as it is when it begins to move.
    std::function<void()> onStart;
    // Receives the eased progress (0 at the start value, 1 at the end; Back and Elastic overshoot).
    std::function<void(float easedT)> apply;
    // Called once after the final apply, unless the tween was killed without completing or its
    // target died on the way (even during that final apply).
    std::function<void()> onComplete;
    // When set and false, the tween ends quietly: no start, no apply, no completion. For destroyed
    // targets and owners.
    std::function<bool()> alive;
};

} // namespace wag
