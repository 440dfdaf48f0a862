/*
 * Forwards the game-side time calls to the current engine's clock, so they need a running engine:
 * Engine::Current aborts without one.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"

namespace wag::Time {
double GameTime() {
    return Engine::Current().GetClock().gameTime;
}
double RealTime() {
    return Engine::Current().GetClock().realTime;
}
double Delta() {
    auto& e = Engine::Current();
    return e.InPhysicsStep() ? Clock::FIXED_STEP : e.GetClock().gameDelta;
}
double RealDelta() {
    return Engine::Current().GetClock().realDelta;
}
double Scale() {
    return Engine::Current().GetClock().timeScale;
}
void SetScale(double scale) {
    // A negative scale is stored as 0, so game time stops rather than running backwards.
    Engine::Current().GetClock().timeScale = scale < 0 ? 0 : scale;
}
uint64_t FrameCount() {
    return Engine::Current().GetClock().frame;
}
} // namespace wag::Time
