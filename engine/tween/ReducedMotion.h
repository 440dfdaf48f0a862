#pragma once
// The player's "reduced motion" choice: punches and shakes keep their time and their completion
// but no longer move anything, and screen flashes stay dark. One switch for the whole engine; the
// game sets it at boot from the saved choice and whenever the player changes it.
#include <string_view>

namespace wag {

void SetReducedMotion(bool reduced);
bool ReducedMotion();

// Raises the "punch" / "shake" event for an object starting to move that way; nothing while motion
// is reduced, as nothing is seen then.
enum class MotionKind { Punch, Shake };
void AnnounceMotion(MotionKind kind, std::string_view object, std::string_view property);

} // namespace wag
