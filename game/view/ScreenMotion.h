#pragma once
// The player's reduced-motion choice, kept under "REDUCED_MOTION" (int, 0 off by default, 1 on).
// On, punches, shakes and screen flashes no longer move or light anything; every rule and timing of
// the game stays the same.
namespace Lumo::Utils {

class ScreenMotion {
public:
    static constexpr const char* PREF_REDUCED_MOTION = "REDUCED_MOTION";

    // Stores the choice and applies it at once (the settings switch).
    static void SetReducedMotion(bool reduced);
    static bool IsReducedMotion();
    // At boot, once the saved game is open.
    static void ApplySaved();
};

} // namespace Lumo::Utils
