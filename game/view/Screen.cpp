/*
 * Works out the layout answers afresh from the device's pixel size on each call, and keeps the
 * cut-out mode in one variable shared by the whole process.
 */
#include "game/view/Screen.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

#include <string>

namespace Lumo::Utils {

namespace {
int s_cutoutMode = 0;
}

float Screen::Aspect() {
    const int h = wag::Device::ScreenHeight();
    // A height of zero counts as the design ratio, which gives a logic height of 1136.
    return h > 0 ? float(wag::Device::ScreenWidth()) / float(h) : STANDARD_SCREEN_RATIO;
}

float Screen::GetLogicScreenHeight() {
    const float aspect = Aspect();
    // On 1080 x 2400 the aspect is 0.45, so the height is 640 / 0.45, about 1422.
    return aspect >= STANDARD_SCREEN_RATIO ? DESIGN_HEIGHT : DESIGN_WIDTH / aspect;
}

float Screen::GetCanvasScalerMatch() {
    return Aspect() >= STANDARD_SCREEN_RATIO ? 1.0f : 0.0f;
}

int Screen::GetSdkInt() {
    return wag::Device::ApiLevel();
}

void Screen::SetFullScreen() {
    if (GetSdkInt() < CUTOUT_API_LEVEL) return;
    wag::Log::Message("layoutInDisplayCutoutMode: " + std::to_string(s_cutoutMode));
    s_cutoutMode = 1;
}

int Screen::CutoutMode() {
    return s_cutoutMode;
}

void Screen::ResetForTests() {
    s_cutoutMode = 0;
}

} // namespace Lumo::Utils
