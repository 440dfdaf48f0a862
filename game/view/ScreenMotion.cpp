#include "game/view/ScreenMotion.h"

#include "engine/store/Store.h"
#include "engine/tween/ReducedMotion.h"

namespace Lumo::Utils {

void ScreenMotion::SetReducedMotion(bool reduced) {
    // A switch set to what is stored already (a screen showing the choice) saves nothing.
    const int value = reduced ? 1 : 0;
    if (wag::Store::GetInt(PREF_REDUCED_MOTION, 0) != value) wag::Store::SetInt(PREF_REDUCED_MOTION, value);
    wag::SetReducedMotion(reduced);
}

bool ScreenMotion::IsReducedMotion() {
    return wag::ReducedMotion();
}

void ScreenMotion::ApplySaved() {
    wag::SetReducedMotion(wag::Store::GetInt(PREF_REDUCED_MOTION, 0) == 1);
}

} // namespace Lumo::Utils
