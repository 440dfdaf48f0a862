#pragma once
// Layout answers about the device screen against the 640 x 1136 design space: how tall the design
// space is on this screen, which side the canvas scaler should match, and the Android version.
namespace Lumo::Utils {

class Screen {
public:
    static constexpr float STANDARD_SCREEN_RATIO = 0.5625f; // 640 / 1136
    static constexpr float DESIGN_WIDTH = 640, DESIGN_HEIGHT = 1136;
    static constexpr int CUTOUT_API_LEVEL = 28; // the first Android that knows display cut-outs

    // 1136 on a screen as wide as the design or wider; taller screens get more height at width 640.
    static float GetLogicScreenHeight();
    // 1 (match height) on a screen as wide as the design or wider, else 0 (match width).
    static float GetCanvasScalerMatch();
    static int GetSdkInt();
    // Lets the app draw into the display cut-out (short edges), from Android 9 on.
    static void SetFullScreen();
    // The window's cut-out mode as last set: 0 default, 1 short edges.
    static int CutoutMode();
    static void ResetForTests();

    static float Aspect();
};

} // namespace Lumo::Utils
