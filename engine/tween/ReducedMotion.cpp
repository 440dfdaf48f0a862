/*
 * Keeps one process-wide flag that mutes punches and shakes. Their offset functions read it on
 * each call, so a change also affects motion already under way. Announcements become events with
 * the object and property names.
 */
#include "engine/tween/ReducedMotion.h"

#include "engine/core/Events.h"

#include <string>

namespace wag {

namespace {
bool s_reduced = false;
}

void SetReducedMotion(bool reduced) {
    s_reduced = reduced;
}

bool ReducedMotion() {
    return s_reduced;
}

void AnnounceMotion(MotionKind kind, std::string_view object, std::string_view property) {
    if (s_reduced) return;
    Json fields = {{"object", std::string(object)}, {"property", std::string(property)}};
    if (kind == MotionKind::Punch)
        Events::Emit("punch", std::move(fields));
    else
        Events::Emit("shake", std::move(fields));
}

} // namespace wag
