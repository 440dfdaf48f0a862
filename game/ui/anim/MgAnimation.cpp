/*
 * Tells an animation whether its object is active, with its parents counted in.
 */
#include "game/ui/anim/MgAnimation.h"

bool MgAnimation::Showing() const {
    return Object().ActiveInHierarchy();
}
