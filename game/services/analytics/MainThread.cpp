/*
 * Defers a callback by one frame through an engine coroutine, or runs it inline when there is no
 * engine.
 */
#include "game/services/analytics/MainThread.h"

#include "engine/core/Engine.h"

namespace Analytics {

namespace {
// Taken by value so that the coroutine frame owns fn while it is suspended.
wag::Routine CallNextFrame(std::function<void()> fn) {
    co_await wag::NextFrame{};
    fn();
}
} // namespace

void OnNextFrame(std::function<void()> fn) {
    if (!fn) return;
    if (wag::Engine* e = wag::Engine::CurrentOrNull())
        e->StartRoutine(CallNextFrame(std::move(fn)), nullptr);
    else
        fn();
}

} // namespace Analytics
