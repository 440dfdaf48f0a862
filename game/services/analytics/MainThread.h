#pragma once
// Outside services answer on the main thread, on a later frame of the current engine.
#include <functional>

namespace Analytics {

// Runs fn at the next frame of the current engine (at once when none runs, as in a tool). A fn still
// waiting when the engine goes is dropped with it.
void OnNextFrame(std::function<void()> fn);

} // namespace Analytics
