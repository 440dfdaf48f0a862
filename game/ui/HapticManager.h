#pragma once
// The game's one haptic pattern: a short pulse, when the player has vibration on.
class HapticManager {
public:
    static constexpr const char* PREF_VIBRATION = "VIBRATION";
    static constexpr int VIBRATION_MS = 35;

    // Reads "VIBRATION" (default 1, on); only 1 vibrates.
    static void Vibrate();
};
