#pragma once
// The app going to the background and coming back. The platform layer (the window's event poll)
// reports each change on the main thread; listeners hear only real changes, so a phone that sends
// both "lost focus" and "entered background" for one trip away is heard once.
#include <functional>

namespace wag::AppFocus {

// paused is true when the app leaves the foreground, false when it returns (and once at launch,
// when the window first gains focus).
using PauseListener = std::function<void(bool paused)>;
// Returns an id for RemovePauseListener.
int AddPauseListener(PauseListener listener);
void RemovePauseListener(int id);
void NotifyPause(bool paused);
// Forgets the last state and every listener.
void ResetForTests();

} // namespace wag::AppFocus
