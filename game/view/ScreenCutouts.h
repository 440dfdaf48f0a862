#pragma once
// On a desktop pretending to be a phone (a device profile with insets), the notch and the gesture
// bar are drawn over the window, black as on the glass, so a screenshot shows what they would hide.
namespace wag {
class Engine;
}

namespace Lumo::Utils {

class ScreenCutouts {
public:
    static constexpr int SORTING_ORDER = 30000; // above every scene, the fade and the banner
    // Once per engine; nothing when the device has no insets. Draws no touches.
    static void Show(wag::Engine& engine);
};

} // namespace Lumo::Utils
