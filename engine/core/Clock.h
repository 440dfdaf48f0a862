#pragma once
// Real and game time. Real time drives screen transitions and real-time tweens; game time is real
// time scaled by the time scale and drives levels, most tweens and the fixed physics step.
#include <cstdint>

namespace wag {

struct Clock {
    static constexpr double FIXED_STEP = 0.02;
    static constexpr int MAX_STEPS_PER_FRAME = 8;
    static constexpr double DETERMINISTIC_FRAME = 1.0 / 60.0;
    // Longest game-time frame; a stall (debugger, slow load) must not turn into a jump.
    static constexpr double MAX_GAME_DELTA = 1.0 / 3.0;

    double realTime = 0;
    double gameTime = 0;
    double realDelta = 0;
    double gameDelta = 0;
    double timeScale = 1;
    double fixedAccumulator = 0;
    double stepGameTime = 0; // game time at the current physics step
    uint64_t frame = 0;      // frames started so far
    uint64_t step = 0;       // physics steps run so far
};

// Game-side reads of the current engine's clock.
namespace Time {
double GameTime();
double RealTime();
double Delta();     // game seconds of this frame (FIXED_STEP inside a physics step)
double RealDelta(); // real seconds of this frame
double Scale();
void SetScale(double scale);
uint64_t FrameCount();
} // namespace Time

} // namespace wag
